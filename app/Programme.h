#pragma once

#include "app/Reglages.h"
#include "platform/Dialogues.h"
#include "platform/RegistreFenetres.h"

// The program-wide state: settings records, working paths, current doctor,
// patient and prescription, and the registry of loaded windows. Tests make a
// fresh one for each case; nothing else is global.
class Programme
{
public:
    explicit Programme(Dialogues& dialogues);
    ~Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    Dialogues& dialogues() { return m_dialogues; }

    // The window of type T, created and loaded on first touch.
    template <class T> T* fenetre() { return m_registre.fenetre<T>(*this); }
    RegistreFenetres& registre() { return m_registre; }

    // Settings records (qualified: each member bears its type's name).
    ::Options Options;
    ::Marges Marges;
    ::Dupli Dupli;
    ::BasePharmacie BasePharmacie;
    ::CheminBase CheminBase;
    // The first doctor was created earlier in this start-up: the default
    // settings files written now are copied into his folder.
    bool PremierMedecinCree = false;

private:
    Dialogues& m_dialogues;
    RegistreFenetres m_registre;
};
