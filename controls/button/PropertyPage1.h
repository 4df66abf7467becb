#pragma once

#include "controls/PageLegende.h"

class QComboBox;

// The button's own property page: its style and its caption, through its
// Style and Caption properties only.
class PropertyPage1 : public PageLegende
{
    Q_OBJECT
public:
    explicit PropertyPage1(QWidget* parent = nullptr);

    QLabel* LblStyle;
    QComboBox* Cbo;
    QLabel* Label2;

protected:
    StatutControle montreAutres(InstanceControle* premier) override;
    StatutControle appliqueAutres(InstanceControle* premier) override;

private:
    void Initialize();
};
