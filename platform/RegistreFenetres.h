#pragma once

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

// Each window of the program exists at most once. It is created on first touch,
// registered before its load handler runs (loads may touch it again), and
// unloaded on request; the next touch creates and loads it anew. The registry
// only stores objects: it needs no widgets, so the program-wide state can hold it.
//
// A window class may offer, and Fenetre does:
//   void avantChargement();                  run once registered, before the load
//   void Form_Load();                        run once registered
//   void attacheRegistre(RegistreFenetres*); so that its close box unloads it
//   bool demandeDechargement(Origine);       its close request; false keeps it
//   void detruitPlusTard();                  destruction once no handler of it can run
class RegistreFenetres
{
public:
    // Where a close request comes from: a close event of the window (its close
    // box, the system menu, the window system), or the program unloading it.
    enum class Origine { CaseFermeture, Code };

    RegistreFenetres() = default;
    RegistreFenetres(const RegistreFenetres&) = delete;
    RegistreFenetres& operator=(const RegistreFenetres&) = delete;
    ~RegistreFenetres() { toutDecharger(); }

    // The window of type T, created and loaded (T::Form_Load) on first touch.
    template <class T, class... Args> T* fenetre(Args&&... args)
    {
        if (T* f = existante<T>())
            return f;
        T* f = new T(std::forward<Args>(args)...);
        Entree e;
        e.objet = f;
        if constexpr (requires(T * t, RegistreFenetres * r) { t->attacheRegistre(r); })
            f->attacheRegistre(this);
        if constexpr (requires(T * t) {
                          {
                              t->demandeDechargement(Origine::Code)
                              } -> std::convertible_to<bool>;
                      })
            e.demande = [f](Origine o) { return f->demandeDechargement(o); };
        if constexpr (requires(T * t) { t->detruitPlusTard(); })
            e.detruit = [f] { f->detruitPlusTard(); };
        m_fenetres[std::type_index(typeid(T))] = std::move(e);
        if constexpr (requires(T * t) { t->avantChargement(); })
            f->avantChargement();
        if constexpr (requires(T * t) { t->Form_Load(); })
            f->Form_Load();
        return f;
    }

    // The window of type T when it is loaded, without creating it.
    template <class T> T* existante() const
    {
        const auto it = m_fenetres.find(std::type_index(typeid(T)));
        if (it == m_fenetres.end() || it->second.objet.isNull())
            return nullptr;
        return static_cast<T*>(it->second.objet.data());
    }

    template <class T> bool estChargee() const { return existante<T>() != nullptr; }

    // Unloads the window of type T (see below).
    template <class T> bool decharge()
    {
        T* f = existante<T>();
        return !f || decharge(f);
    }

    // Unloads a window: its close request runs; when it accepts, the window is
    // hidden and unregistered at once, and destroyed only once none of its
    // handlers can still be on the stack. Returns false when the close request
    // kept the window. A window asked again while its close request runs (a
    // closing sequence that unloads every window) is left to that first request.
    bool decharge(QObject* fenetre, Origine origine = Origine::Code)
    {
        auto it = trouve(fenetre);
        if (it == m_fenetres.end())
            return true;
        if (it->second.enFermeture)
            return true;
        it->second.enFermeture = true;
        const QPointer<QObject> garde = it->second.objet;
        const bool accepte = !it->second.demande || it->second.demande(origine);
        // The close request may have loaded or unloaded other windows.
        it = trouve(fenetre);
        if (it == m_fenetres.end())
            return true;
        if (!accepte || !garde) {
            it->second.enFermeture = false;
            if (!garde)
                m_fenetres.erase(it);
            return !garde;
        }
        const std::function<void()> detruit = it->second.detruit;
        m_fenetres.erase(it);
        m_decharges.erase(std::remove(m_decharges.begin(), m_decharges.end(), nullptr), m_decharges.end());
        m_decharges.push_back(garde);
        if (detruit)
            detruit();
        else
            garde->deleteLater();
        return true;
    }

    // Destroys every window at once, loaded or waiting for destruction, with
    // no close request: for the end of the run, when no window handler is on
    // the stack any more.
    void toutDecharger()
    {
        auto fenetres = std::move(m_fenetres);
        m_fenetres.clear();
        auto decharges = std::move(m_decharges);
        m_decharges.clear();
        for (auto& [type, e] : fenetres)
            delete e.objet.data();
        for (QPointer<QObject>& f : decharges)
            delete f.data();
    }

private:
    struct Entree
    {
        QPointer<QObject> objet;
        std::function<bool(Origine)> demande;
        std::function<void()> detruit;
        bool enFermeture = false;
    };
    using Fenetres = std::map<std::type_index, Entree>;

    Fenetres::iterator trouve(QObject* fenetre)
    {
        return std::find_if(m_fenetres.begin(), m_fenetres.end(),
                            [fenetre](const auto& p) { return p.second.objet == fenetre; });
    }

    Fenetres m_fenetres;
    // Unloaded windows not destroyed yet.
    std::vector<QPointer<QObject>> m_decharges;
};
