#pragma once

#include "platform/controles/InterfaceControle.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// The button's own property page, "Général": its style and its caption. It
// keeps nothing: it shows the first selected control and applies to it,
// through its Style and Caption properties only.
class PropertyPage1 : public QWidget, public PageProprietes
{
    Q_OBJECT
public:
    explicit PropertyPage1(QWidget* parent = nullptr);

    QWidget* surface() override { return this; }
    QString titre() const override { return QStringLiteral("Général"); }
    StatutControle selectionChangee(const QList<InstanceControle*>& selection) override;
    StatutControle appliqueModifications() override;
    bool modifiee() const override { return Changed; }

    QLabel* LblStyle;
    QComboBox* Cbo;
    QLabel* Label1;
    QLineEdit* Txt;
    QLabel* Label2;

private:
    void Initialize();

    QList<InstanceControle*> SelectedControls;
    bool Changed = false;
};
