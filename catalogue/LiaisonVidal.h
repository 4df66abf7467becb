#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>

// The binding to the drug database libraries: the two loaded libraries, the
// API handle and what the start of the API leaves. A null library is one that
// is not loaded.
struct LiaisonVidal
{
    LiaisonVidal() = default;
    LiaisonVidal(const LiaisonVidal&) = delete;
    LiaisonVidal& operator=(const LiaisonVidal&) = delete;
    // The libraries go with the binding: a run that never closed them (a
    // start-up ended early) leaves nothing loaded behind.
    ~LiaisonVidal()
    {
        for (auto* module : {&ModuleApiVidal, &ModuleHelperVidal})
            if (*module)
                (*module)->unload();
    }

    // 1 once the API start has run in this run, whatever its outcome.
    quint8 VidalDemarre = 0;
    std::unique_ptr<QLibrary> ModuleHelperVidal;
    std::unique_ptr<QLibrary> ModuleApiVidal;
    // The API library the current start loaded (not owned); null when the
    // product is not installed or the load failed.
    QLibrary* CopieModuleApi = nullptr;
    // Receives the API library's path, NUL-terminated, in the Western code page.
    QByteArray CheminApiVidal;
    qint32 ApiVidal = 0;
    qint32 StatutVidal = 0;
    QString MessageVidal;
    QString VersionApiVidal;
    QString DateFinBase;
    QString RapportInteractions;
    qint16 NbProduitsInteraction = 0;

    static constexpr int TailleCheminApi = 255;

    // An entry point of the loaded API library, looked up once per library;
    // null when none is loaded or it lacks that entry point.
    QFunctionPointer fonctionApi(const char* nom)
    {
        if (!ModuleApiVidal) {
            oublieFonctions();
            return nullptr;
        }
        if (m_moduleResolu != ModuleApiVidal.get()) {
            m_fonctions.clear();
            m_moduleResolu = ModuleApiVidal.get();
        }
        const auto it = m_fonctions.find(nom);
        if (it != m_fonctions.end())
            return it->second;
        return m_fonctions.emplace(nom, ModuleApiVidal->resolve(nom)).first->second;
    }
    // To be called whenever ModuleApiVidal is freed or replaced.
    void oublieFonctions()
    {
        m_fonctions.clear();
        m_moduleResolu = nullptr;
    }

private:
    const QLibrary* m_moduleResolu = nullptr;
    std::unordered_map<std::string, QFunctionPointer> m_fonctions;
};
