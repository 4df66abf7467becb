/*
 * Presents the interaction report held in the program's binding. AfficheRapport settles the text
 * first, substituting the no-interaction wording where needed, then converts its line ends for the
 * text box and opens the window modally. The binding keeps its own CR LF form; only the displayed
 * copy is converted.
 */
#include "catalogue/FrmIAM.h"

#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "catalogue/RequetesVidal.h"
#include "platform/Polices.h"

#include <QPlainTextEdit>
#include <QScrollBar>

using namespace AspectFenetre;

namespace {

// The report's CR LF end lines; a CR left alone (a comment's own CR LF
// rewritten) breaks no line.
QString lignesAffichees(QString texte)
{
    // For example "A\r\r\nB" becomes "A\r\nB" here, then "A\nB" once the remaining CR is removed:
    // one line break instead of two.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.remove(QLatin1Char('\r'));
    return texte;
}

} // namespace

FrmIAM::FrmIAM(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmIAM"));
    setWindowTitle(QStringLiteral("      Interactions médicamenteuses de l'ordonnance"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(15045), px(8490));
    setAutoFillBackground(true);
    colore(this, QPalette::Window, QColor(0x80, 0, 0));
    centre(this);

    Txt = new QPlainTextEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(px(1320), 0, px(13720), px(8480));
    Txt->setFrameShape(QFrame::NoFrame);
    Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Txt->setFont(Polices::police(QStringLiteral("Times New Roman"), 11.25, true));
    colore(Txt, QPalette::Base, QColor(0x80, 0, 0));
    colore(Txt, QPalette::Text, Qt::white);
}

void FrmIAM::AfficheRapport(Programme& p, int blancs)
{
    // A reference, so the replacement text is stored in the binding as well. A report made of a
    // single CR LF counts as empty.
    QString& rapport = p.LiaisonVidal.RapportInteractions;
    if (rapport.isEmpty() || rapport == QStringLiteral("\r\n"))
        rapport = RapportSansInteraction(blancs);
    FrmIAM* f = p.fenetre<FrmIAM>();
    f->Txt->setPlainText(lignesAffichees(rapport));
    // Must come after setPlainText, which puts the caret back at the start.
    f->Txt->moveCursor(QTextCursor::End);
    f->afficheModal();
}
