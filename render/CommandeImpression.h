#pragma once

#include "platform/TravailImpression.h"

#include <QString>

#include <memory>

class Programme;

// The print command's state, for the run; never saved.
struct EtatImpression
{
    // Copies of the current job, 1 to 3.
    quint8 NbCopies = 1;
    // 0: the printer choice opens before each print; 1: "Ne plus montrer" is
    // ticked in the choice open or just closed; 2: it never opens again.
    quint8 EtatChoixImprimante = 0;
};

// "Imprimer" of the prescription window: the current prescription in one to
// three copies, the copies after the first carrying the duplicata mark, or
// the certificate in one copy; then the journal line of a printed
// prescription. The window layer gives it the printers and the few windows
// it touches; tests give their own.
class CommandeImpression
{
public:
    class Services
    {
    public:
        virtual ~Services() = default;
        // Makes current the printer named exactly so; false (the current one
        // stays) when there is none.
        virtual bool choisitImprimante(const QString& nom) = 0;
        // Where finished jobs go: the current printer.
        virtual TravailImpression::Sortie& sortie() = 0;
        // The options window on its printer page, with "Ne plus montrer"
        // shown and that page's cancel button hidden; returns once it is left.
        virtual void ouvreChoixImprimante() = 0;
        virtual void minimiseOrdonnance() = 0;
        // Lets pending paints and timers run.
        virtual void laisseAfficher() = 0;
    };

    CommandeImpression(Programme& programme, Services& services);
    ~CommandeImpression();
    CommandeImpression(const CommandeImpression&) = delete;
    CommandeImpression& operator=(const CommandeImpression&) = delete;

    // The click of CmdImprime(index). A click that comes while a print runs
    // (during the printer choice or a yield) is ignored.
    void CmdImprime_Click(int index);
    bool enCours() const { return m_enCours; }

    // The journal file of a doctor, in his folder; empty when his name cannot
    // be a file name there.
    static QString cheminJournal(const QString& repMedecin, const QString& nomDocteur);

private:
    void imprime(int index);
    void imprimeMarque(TravailImpression& imprimante);
    bool imprimeCopies(TravailImpression& imprimante, bool certificat);
    void echec(const QString& raison);
    void ecritJournal();

    Programme& m_programme;
    Services& m_services;
    std::unique_ptr<TravailImpression> m_imprimante;
    bool m_enCours = false;
};
