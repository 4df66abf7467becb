/*
 * Keeps the registered doctor lists in step with one model. A change goes to the model first, then
 * to the views still alive, and choixMontre comes last, so its receivers find everything up to
 * date. choisit() alters nothing itself: it hands the index to ChangeMedecin.
 */
#include "app/ListesMedecins.h"

#include "app/ChangeMedecin.h"

#include <QEvent>

#include <algorithm>

namespace {

// Reports mouse presses ahead of the widget, then lets them through, so the list still handles
// them.
class SuiviAppuis : public QObject
{
public:
    SuiviAppuis(QObject* surface, std::function<void(bool)> surAppui)
        : QObject(surface), m_surAppui(std::move(surAppui))
    {}

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            m_surAppui(false);
        else if (e->type() == QEvent::MouseButtonDblClick)
            m_surAppui(true);
        return QObject::eventFilter(objet, e);
    }

private:
    std::function<void(bool)> m_surAppui;
};

} // namespace

ListesMedecins::ListesMedecins(Programme& programme) : m_programme(programme) {}

ListesMedecins::~ListesMedecins() = default;

QStringList ListesMedecins::noms() const
{
    QStringList n;
    for (int i = 0; i < nombre(); ++i)
        n.append(nom(i));
    return n;
}

int ListesMedecins::ajoute(const QString& nom, qint32 numero)
{
    const int index = m_modele.ajoute(nom, numero);
    oublieDetruites();
    for (const Vue& v : m_vues)
        v.ajoute(nom, numero);
    return index;
}

void ListesMedecins::retire(int index)
{
    if (index < 0 || index >= nombre())
        return;
    // Must be read before the removal, which can change the current index. With entry 2 chosen,
    // retire(2) announces -1 while retire(0) announces nothing.
    const bool etaitChoisi = index == indexCourant();
    m_modele.retire(index);
    oublieDetruites();
    for (const Vue& v : m_vues)
        v.retire(index);
    if (etaitChoisi)
        emit choixMontre(-1);
}

void ListesMedecins::vide()
{
    const bool avaitChoix = indexCourant() >= 0;
    m_modele.vide();
    oublieDetruites();
    for (const Vue& v : m_vues)
        v.vide();
    if (avaitChoix)
        emit choixMontre(-1);
}

void ListesMedecins::montre(int index)
{
    m_modele.setIndexCourant(index);
    oublieDetruites();
    for (const Vue& v : m_vues)
        v.montre(m_modele.indexCourant());
    emit choixMontre(m_modele.indexCourant());
}

void ListesMedecins::choisit(int index)
{
    if (index < 0 || index >= nombre())
        return;
    ChangeMedecin(m_programme, index);
}

void ListesMedecins::ajouteVue(Vue vue)
{
    oublieDetruites();
    // The widget is emptied first so that its indexes match the model's, and the current entry is
    // shown only once it exists there.
    vue.vide();
    for (int i = 0; i < nombre(); ++i)
        vue.ajoute(nom(i), numero(i));
    vue.montre(indexCourant());
    m_vues.push_back(std::move(vue));
}

void ListesMedecins::oublieDetruites()
{
    // The QPointer turns null when its widget is destroyed, so windows need not unregister.
    m_vues.erase(std::remove_if(m_vues.begin(), m_vues.end(), [](const Vue& v) { return v.objet.isNull(); }),
                 m_vues.end());
}

void ListesMedecins::suitAppuis(QObject* surface, std::function<void(bool)> surAppui)
{
    // The surface owns the filter, which is deleted with it.
    surface->installEventFilter(new SuiviAppuis(surface, std::move(surAppui)));
}
