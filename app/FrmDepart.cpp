#include "app/FrmDepart.h"

#include "app/Programme.h"

FrmDepart::FrmDepart(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmDepart"));
    setWindowTitle(QStringLiteral("   Kelvora"));
    // 8655 by 5460 twips at 15 twips a pixel.
    resize(577, 364);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(102, 4, 2));
    setPalette(p);
}

void FrmDepart::Form_Load() {}
