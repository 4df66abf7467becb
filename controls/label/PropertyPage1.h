#pragma once

#include "controls/PageLegende.h"

// The label's own property page: its caption alone.
class PropertyPage1 : public PageLegende
{
    Q_OBJECT
public:
    explicit PropertyPage1(QWidget* parent = nullptr);

    QLabel* Label2;
};
