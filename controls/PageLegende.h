#pragma once

#include "platform/controles/InterfaceControle.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The controls' own property page, "Général": the caption of the first
// selected control, and whatever a control adds before it. It keeps
// nothing: it shows the first selected control and applies to it alone.
class PageLegende : public QWidget, public PageProprietes
{
    Q_OBJECT
public:
    // `idLegende`: the dispatch identifier of the control's Caption.
    PageLegende(QWidget* parent, qint32 idLegende, const QRect& placeTitre, const QRect& placeTexte);

    QWidget* surface() override { return this; }
    QString titre() const override { return QStringLiteral("Général"); }
    StatutControle selectionChangee(const QList<InstanceControle*>& selection) override;
    StatutControle appliqueModifications() override;
    bool modifiee() const override { return Changed; }

    QLabel* Label1;
    QLineEdit* Txt;

protected:
    // What a control shows and applies besides its caption, before it.
    virtual StatutControle montreAutres(InstanceControle*) { return StatutControle::Ok; }
    virtual StatutControle appliqueAutres(InstanceControle*) { return StatutControle::Ok; }
    void marqueModifiee() { Changed = true; }

private:
    qint32 m_idLegende;
    QList<InstanceControle*> SelectedControls;
    bool Changed = false;
};
