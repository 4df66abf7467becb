#pragma once

#include "platform/Fenetre.h"

class Programme;
class QPlainTextEdit;

// The interaction report of the prescription, in one text box Txt.
class FrmIAM : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmIAM(Programme& programme);

    // Shows the binding's report with the caret at its end, modally; an
    // empty report is first replaced, in the binding too, by the text for
    // none, indented by `blancs` blanks (11 from the animated icon, 9 from
    // the panel).
    static void AfficheRapport(Programme& programme, int blancs);

    QPlainTextEdit* Txt = nullptr;

private:
    Programme& m_programme;
};
