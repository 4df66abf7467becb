#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// A zone list of the prescription: entries in printing order, never sorted,
// each a text and one 32-bit item data (the slot of its line). The drug
// window's list box presents it; the page engine and every other reader work
// from it alone. Display role: the text; user role: the item data.
class ListeZone : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ListeZone(QObject* parent = nullptr);

    // Appends at the end; returns the new entry's index.
    int ajoute(const QString& texte, qint32 donnee);
    // Inserts before `index` (clamped to the list).
    void insere(int index, const QString& texte, qint32 donnee);
    void retire(int index);
    // Moves one entry to the place `vers` (counted after it left).
    void deplace(int de, int vers);
    void vide();

    int nombre() const { return static_cast<int>(m_entrees.size()); }
    bool estVide() const { return m_entrees.empty(); }
    QString texte(int index) const;
    qint32 donnee(int index) const;

    // -1 when no entry is chosen; follows its entry when others come and go.
    int indexCourant() const { return m_courant; }
    void setIndexCourant(int index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Entree
    {
        QString texte;
        qint32 donnee = 0;
    };
    bool valide(int index) const { return index >= 0 && index < nombre(); }

    std::vector<Entree> m_entrees;
    int m_courant = -1;
};
