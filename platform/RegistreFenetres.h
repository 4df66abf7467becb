#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <typeindex>
#include <utility>

// Each window of the program exists at most once. It is created on first touch,
// registered before its load handler runs (loads may touch it again), and
// destroyed on unload; the next touch creates and loads it anew. The registry
// only stores objects: it needs no widgets, so the program-wide state can hold it.
class RegistreFenetres
{
public:
    RegistreFenetres() = default;
    RegistreFenetres(const RegistreFenetres&) = delete;
    RegistreFenetres& operator=(const RegistreFenetres&) = delete;
    ~RegistreFenetres() { toutDecharger(); }

    // The window of type T, created and loaded (T::Form_Load) on first touch.
    template <class T, class... Args>
    T* fenetre(Args&&... args)
    {
        if (T* f = existante<T>())
            return f;
        T* f = new T(std::forward<Args>(args)...);
        m_fenetres[std::type_index(typeid(T))] = f;
        f->Form_Load();
        return f;
    }

    // The window of type T when it is loaded, without creating it.
    template <class T>
    T* existante() const
    {
        const auto it = m_fenetres.find(std::type_index(typeid(T)));
        if (it == m_fenetres.end() || it->second.isNull())
            return nullptr;
        return static_cast<T*>(it->second.data());
    }

    template <class T>
    bool estChargee() const { return existante<T>() != nullptr; }

    // Unloads the window of type T: it is unregistered at once and destroyed
    // when control returns to the event loop, so that a handler of the window
    // still on the stack never runs on a deleted object.
    template <class T>
    void decharge()
    {
        const auto it = m_fenetres.find(std::type_index(typeid(T)));
        if (it == m_fenetres.end())
            return;
        QPointer<QObject> f = it->second;
        m_fenetres.erase(it);
        if (f)
            f->deleteLater();
    }

    // Unloads every window (end of the run).
    void toutDecharger()
    {
        auto fenetres = std::move(m_fenetres);
        m_fenetres.clear();
        for (auto& [type, f] : fenetres)
            if (f)
                delete f.data();
    }

private:
    std::map<std::type_index, QPointer<QObject>> m_fenetres;
};
