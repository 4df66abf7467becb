#pragma once

#include "platform/ListeTriee.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Programme;

// The four doctor lists (the doctors window's, the main window's, the
// prescription window's and the start dialog's) hold the same entries, so
// that one doctor stands at the same index in each: text = his name, item
// data = his number, one sorted order. This is the one model of those
// entries; each window registers its widget, which then shows the model and
// follows every change of it.
//
// A choice in a registered list (by the user), or choisit() (by code), runs
// the doctor switch once; the switch then sets every list to that entry
// without running again. Code must choose through choisit(), not by setting a
// widget's index, so that the same doctor chosen again still runs the switch.
class ListesMedecins : public QObject
{
    Q_OBJECT
public:
    // What a registered list does when the user chooses in it: runs the
    // switch, or only shows the entries (the start dialog keeps its choice).
    enum class Role { Choix, Affichage };

    explicit ListesMedecins(Programme& programme);
    ~ListesMedecins() override;

    int nombre() const { return m_modele.nombre(); }
    QString nom(int index) const { return m_modele.texte(index); }
    qint32 numero(int index) const { return m_modele.donnee(index); }
    // First entry bearing `numero`, -1 when none.
    int trouveNumero(qint32 numero) const { return m_modele.trouveDonnee(numero); }
    QStringList noms() const;
    // The chosen entry, -1 when none.
    int indexCourant() const { return m_modele.indexCourant(); }

    // Adds a doctor at his sorted place in every list; returns that index.
    int ajoute(const QString& nom, qint32 numero);
    void retire(int index);
    void vide();

    // Sets every list to the entry (-1: none chosen), silently.
    void montre(int index);
    // A choice of the entry: the doctor switch, once, even for the current
    // doctor. Nothing happens for an index that is not an entry.
    void choisit(int index);

    // Registers a window's list (ListeTrieeUi or ComboTriee): it is filled
    // from the model at once and kept in step until it is destroyed. The list
    // must not outlive the program's state.
    template <class Liste> void inscrit(Liste* liste, Role role = Role::Choix);

signals:
    // The entry shown as chosen changed (-1: none); the doctors window shows
    // that doctor's name.
    void choixMontre(int index);

private:
    struct Vue
    {
        QPointer<QObject> objet;
        std::function<void()> vide;
        std::function<void(const QString&, qint32)> ajoute;
        std::function<void(int)> retire;
        std::function<void(int)> montre;
    };

    void ajouteVue(Vue vue);
    void oublieDetruites();
    // Calls `surAppui` on each mouse press of `surface` before the list
    // handles it (true for the second press of a double click).
    static void suitAppuis(QObject* surface, std::function<void(bool)> surAppui);

    Programme& m_programme;
    ListeTriee m_modele;
    std::vector<Vue> m_vues;
};

template <class Liste> void ListesMedecins::inscrit(Liste* liste, Role role)
{
    const QPointer<Liste> l(liste);
    Vue vue;
    vue.objet = liste;
    vue.vide = [l] {
        if (l)
            l->vide();
    };
    vue.ajoute = [l](const QString& texte, qint32 donnee) {
        if (l)
            l->ajoute(texte, donnee);
    };
    vue.retire = [l](int index) {
        if (l)
            l->retire(index);
    };
    vue.montre = [l](int index) {
        if (!l)
            return;
        const QSignalBlocker silence(l.data());
        l->setIndexCourant(index);
    };
    ajouteVue(std::move(vue));
    if (role != Role::Choix)
        return;

    const QPointer<ListesMedecins> moi(this);
    if constexpr (requires { &Liste::currentRowChanged; }) {
        // A list box: a new entry is chosen as the mouse goes down or by the
        // keyboard; a click on the entry already chosen changes nothing in the
        // list, yet chooses it again. The row chosen before each press tells
        // the two apart; the second click of a double click chooses nothing.
        const auto avantAppui = std::make_shared<int>(-1);
        suitAppuis(liste->viewport(), [l, avantAppui](bool doubleClic) {
            *avantAppui = doubleClic || !l ? -1 : l->indexCourant();
        });
        QObject::connect(liste, &Liste::currentRowChanged, liste, [moi](int ligne) {
            if (moi && ligne >= 0)
                moi->choisit(ligne);
        });
        QObject::connect(liste, &Liste::clicked, liste, [moi, avantAppui](const QModelIndex& index) {
            const int deja = std::exchange(*avantAppui, -1);
            if (moi && index.isValid() && index.row() == deja)
                moi->choisit(index.row());
        });
    } else {
        // A drop-down list: each choice of the user, the same entry included.
        QObject::connect(liste, &Liste::activated, liste, [moi](int index) {
            if (moi && index >= 0)
                moi->choisit(index);
        });
    }
}
