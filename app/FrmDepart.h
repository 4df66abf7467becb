#pragma once

#include "platform/Fenetre.h"

class Programme;

// The main window. It lives for the whole run; its load runs the start-up.
class FrmDepart : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmDepart(Programme& programme);

    void Form_Load() override;

private:
    Programme& m_programme;
};
