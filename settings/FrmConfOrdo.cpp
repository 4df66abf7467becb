/*
 * Builds the window where the layout of the printed prescription is set (fonts, line spacing,
 * margins) next to a small preview, and saves it for the current doctor. Form_Load copies the
 * settings held by Programme and the doctor's database rows into the controls. After that the two
 * combo boxes, the tick boxes and the margin boxes feed PctMePMontre, which redraws the preview.
 * Some controls write to Programme at once through their handlers, while the fonts and the eight
 * margin boxes wait for CmdEnregistrer_Click. Two flags steer the handlers: m_chargement holds
 * back drawing while the controls are being filled, and m_active tells whether the window has been
 * activated since loading.
 */
#include "settings/FrmConfOrdo.h"

#include "app/Chemins.h"
#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/BoiteDessin.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"
#include "settings/OutilsEditeurs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

using namespace OutilsEditeurs;

namespace {

constexpr int Largeur = 900;
constexpr int Hauteur = 600;

// Index 0 is the medicine's title, index 1 its posology, as in Txt and LblMed. The three numbers
// after the size are bold, italic and underline, so the title sample is 9.75 point bold and the
// posology 8.25 point plain.
const std::array<StylePolice, 2> PolicesDessin{StylePolice{QStringLiteral("Arial"), 9.75f, 255, 0, 0},
                                               StylePolice{QStringLiteral("Arial"), 8.25f, 0, 0, 0}};

// The parent owns the label through Qt's object tree, so a caller may ignore the returned pointer,
// as the "mm" captions do.
QLabel* titre(QWidget* parent, const QString& texte, const QRect& place)
{
    auto* e = new QLabel(texte, parent);
    e->setGeometry(place);
    return e;
}

// On is stored as 255, not 1, so readers of these fields must test for non-zero rather than
// compare with 1.
quint8 drapeau(bool v)
{
    return v ? 255 : 0;
}

QFont fontStyle(const StylePolice& s)
{
    return fontDe({s.NomPolice, s.TaillePolice, s.GrasPolice != 0, s.ItaliquePolice != 0, s.SoulignePolice != 0});
}

// Reverse of fontStyle. The size is taken in points, so the font must have been set in points:
// QFont gives -1 as the point size of a font set in pixels.
StylePolice styleDe(const QFont& f)
{
    return {f.family(), static_cast<float>(f.pointSizeF()), drapeau(f.bold()), drapeau(f.italic()),
            drapeau(f.underline())};
}

} // namespace

// The blanks around an absent letter stay, so a font that is only bold ends with G, four blanks
// and the closing bracket.
QString FrmConfOrdo::descriptionPolice(const StylePolice& s)
{
    const QString blancs = QStringLiteral("  ");
    return QLatin1Char('(') + s.NomPolice + blancs + Texte::decimalEcran(s.TaillePolice) + blancs +
           (s.GrasPolice ? QStringLiteral("G") : QString()) + blancs +
           (s.ItaliquePolice ? QStringLiteral("I") : QString()) + blancs +
           (s.SoulignePolice ? QStringLiteral("U") : QString()) + QLatin1Char(')');
}

FrmConfOrdo::FrmConfOrdo(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmConfOrdo"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("   Mise enpage de l'ordonnance"));
    // CustomizeWindowHint drops the default title bar buttons, and the hints after it bring back
    // close and minimise but not maximise, in line with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(Largeur, Hauteur);

    const QStringList etiquettes{QStringLiteral("Médicament"), QStringLiteral("Posologie")};
    const QStringList textes{QStringLiteral("    BIRODOGYL cp pelliculé : B/10"),
                             QStringLiteral("    1 comprimé matin , midi et soir")};
    for (int i = 0; i < 2; ++i) {
        const int y = 10 + i * 56;
        titre(this, etiquettes[i], QRect(10, y, 120, 16));
        Txt[i] = new QLineEdit(textes[i], this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        Txt[i]->setReadOnly(true);
        Txt[i]->setGeometry(10, y + 18, 300, 26);
        // The samples are read-only, yet they need the filter: gaining focus is what marks one as
        // the target of the font button.
        Txt[i]->installEventFilter(this);
        LblMed[i] = titre(this, QString(), QRect(320, y + 22, 200, 18));
        LblMed[i]->setObjectName(QStringLiteral("LblMed(%1)").arg(i));
        // No description at this stage: the label stays empty until a font has been read from the
        // database or chosen by the user.
        setEchantillon(i, PolicesDessin[i], false);
    }
    HoteControles hote;
    CmdPolice = bouton(hote, this, QStringLiteral("CmdPolice"), QStringLiteral("Police"), QRect(530, 40, 110, 30));

    int y = 130;
    const int h = 22;
    titre(this, QStringLiteral("Sauts de lignes entre chaque prescription"), QRect(10, y + 3, 300, 16));
    CboInt = new QComboBox(this);
    CboInt->setObjectName(QStringLiteral("CboInt"));
    CboInt->setGeometry(320, y, 60, h);
    for (int n = 1; n <= 4; ++n)
        CboInt->addItem(QString::number(n));
    y += h + 6;
    ChkS = new QCheckBox(QStringLiteral("Un saut de ligne entre titre et posologie"), this);
    ChkS->setObjectName(QStringLiteral("ChkS"));
    ChkS->setGeometry(10, y, 360, h);
    y += h + 6;
    ChKSLP = new QCheckBox(QStringLiteral("Hauteur de saut de ligne personnalisée"), this);
    ChKSLP->setObjectName(QStringLiteral("ChKSLP"));
    ChKSLP->setGeometry(10, y, 300, h);
    TxtSLP = new QLineEdit(this);
    TxtSLP->setObjectName(QStringLiteral("TxtSLP"));
    TxtSLP->setGeometry(320, y, 60, h);
    TxtSLP->setEnabled(false);
    TxtSLP->installEventFilter(this);
    titre(this, QStringLiteral("mm"), QRect(384, y + 3, 30, 16));
    y += h + 6;
    titre(this, QStringLiteral("Marge haute prescriptions"), QRect(10, y + 3, 300, 16));
    CboM = new QComboBox(this);
    CboM->setObjectName(QStringLiteral("CboM"));
    CboM->setGeometry(320, y, 60, h);
    for (int n = 60; n <= 150; n += 10)
        CboM->addItem(QString::number(n));
    titre(this, QStringLiteral("mm"), QRect(384, y + 3, 30, 16));
    y += h + 6;

    // Creates one margin row and moves y down by 26, so the order of the calls is the order on
    // screen. The first row lands at y = 242 and the eighth at 424, which leaves y at 450 for the
    // note below. The pointer is passed by reference because the lambda fills the member itself.
    const auto boite = [&](QLineEdit*& b, const QString& nom, const QString& legende) {
        titre(this, legende, QRect(10, y + 3, 300, 16));
        b = new QLineEdit(this);
        b->setObjectName(nom);
        b->setGeometry(320, y, 60, h);
        b->installEventFilter(this);
        titre(this, QStringLiteral("mm"), QRect(384, y + 3, 30, 16));
        y += h + 4;
    };
    boite(TxtL, QStringLiteral("TxtL"), QStringLiteral("Longueur maximum d'une ligne"));
    boite(TxtM, QStringLiteral("TxtM"), QStringLiteral("Marge gauche prescriptions"));
    boite(TxtG, QStringLiteral("TxtG"), QStringLiteral("Marge gauche impression patient"));
    boite(TxtE, QStringLiteral("TxtE"), QStringLiteral("Marge haute impression patient"));
    boite(TxtGD, QStringLiteral("TxtGD"), QStringLiteral("Marge gauche impression date du jour"));
    boite(TxtHD, QStringLiteral("TxtHD"), QStringLiteral("Marge haute impression date du jour"));
    boite(TxtGddn, QStringLiteral("TxtGddn"), QStringLiteral("Marge gauche impression date de naissance"));
    boite(TxtHddn, QStringLiteral("TxtHddn"), QStringLiteral("Marge haute impression date date de naissance"));
    QLabel* note = titre(this,
                         QStringLiteral("Lorsque les marges  d'impression de la date du jour ou de la date de "
                                        "naissance / Age sont fixées à 0, la date du jour ou la date de naissance "
                                        "s'impriment au dessous du nom."),
                         QRect(10, y + 4, 400, 54));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));

    PctMeP = new BoiteDessin(this);
    PctMeP->setObjectName(QStringLiteral("PctMeP"));
    PctMeP->setGeometry(430, 130, Largeur - 440, 370);
    CmdEnregistrer = bouton(hote, this, QStringLiteral("CmdEnregistrer"), QStringLiteral("Enregistrer"), QRect(430, 530, 140, 32));
    CmdRetour = bouton(hote, this, QStringLiteral("CmdRetour"), QStringLiteral("Retour"), QRect(Largeur - 150, 530, 140, 32));

    // The lists are filled before these connections are made. Adding the first entry to an empty
    // combo box changes its index, and with the CboM handler already connected that would write 60
    // into the margin.
    connect(CboInt, &QComboBox::currentIndexChanged, this, [this] { PctMePMontre(); });
    connect(CboM, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            m_programme.Marges.MargeHautePrescriptions = static_cast<float>(Texte::Val(CboM->itemText(i)));
    });
    // The clicked signal is emitted for a user's click but not by setChecked, so code can set the
    // tick boxes without running these handlers.
    connect(ChkS, &QCheckBox::clicked, this, [this] {
        m_programme.Options.SautTitrePosologie = ChkS->isChecked() ? 1 : 0;
        PctMePMontre();
        CmdEnregistrer->setFocus();
    });
    connect(ChKSLP, &QCheckBox::clicked, this, &FrmConfOrdo::ChKSLP_Click);
    connect(CmdPolice, &BoutonQV::Click, this, &FrmConfOrdo::CmdPolice_Click);
    connect(CmdEnregistrer, &BoutonQV::Click, this, [this] { CmdEnregistrer_Click(); });
    connect(CmdRetour, &BoutonQV::Click, this, &FrmConfOrdo::CmdRetour_Click);
}

void FrmConfOrdo::setEchantillon(int i, const StylePolice& police, bool decrit)
{
    Txt[i]->setFont(fontStyle(police));
    LblMed[i]->setText(decrit ? descriptionPolice(police) : QString());
}

// Until the save, a font choice lives in the sample box itself. The preview and the save both read
// it from there.
StylePolice FrmConfOrdo::policeEchantillon(int i) const
{
    return styleDe(Txt[i]->font());
}

// Fills the controls from Programme and the database, then draws once. Without a base folder it
// returns before touching a control or a flag.
void FrmConfOrdo::Form_Load()
{
    Programme& p = m_programme;
    if (p.Chemins.RepBase.isEmpty())
        return;
    m_active = false;
    // Filling the lists fires their handlers, which would draw a preview from half-loaded values;
    // PctMePMontre returns at once while this is set.
    m_chargement = true;
    // A stored count or margin the lists lack shows the nearest entry.
    CboInt->setCurrentIndex(std::clamp(static_cast<int>(p.Options.SautsEntrePrescriptions), 1, 4) - 1);
    // The list holds the tens from 60 to 150, so the margin is rounded to a ten and then clamped:
    // 85 shows as 90 and 40 as 60. findText therefore has an entry to find.
    const int marge = std::clamp(static_cast<int>(std::lround(p.Marges.MargeHautePrescriptions / 10.0)) * 10, 60, 150);
    // Selecting the entry runs the CboM handler, which stores the rounded value. The real margin
    // is kept aside and put back, so a stored 85 survives a load and a save unless another entry
    // is picked.
    const float margeHaute = p.Marges.MargeHautePrescriptions;
    CboM->setCurrentIndex(CboM->findText(QString::number(marge)));
    p.Marges.MargeHautePrescriptions = margeHaute;
    montreSaut();
    TxtM->setText(Texte::decimalEcran(p.Marges.MargeGauchePrescriptions));
    TxtE->setText(QString::number(p.Marges.MargeHautePatient));
    TxtL->setText(Texte::decimalEcran(p.Marges.LongueurLigne));
    TxtG->setText(QString::number(p.Marges.MargeGauchePatient));
    TxtHD->setText(QString::number(p.Marges.MargeHauteDate));
    TxtGD->setText(QString::number(p.Marges.MargeGaucheDate));
    TxtHddn->setText(QString::number(p.Marges.MargeHauteNaissance));
    TxtGddn->setText(QString::number(p.Marges.MargeGaucheNaissance));
    ChkS->setChecked(p.Options.SautTitrePosologie != 0);

    // The doctor's fonts over the sample ones: a doctor without rows prints
    // with the samples, never with the previous doctor's fonts.
    std::array<StylePolice, 2> polices = PolicesDessin;
    // Records which fonts came from a row, so that only those get a description beside their
    // sample.
    std::array<bool, 2> lues{false, false};
    BaseDonnees& b = p.BaseOrdo;
    if (b.estOuverte() && b.lieTable(QStringLiteral("Misenpage"))) {
        for (b.premier(); !b.finDesLignes(); b.suivant()) {
            // Column 0 is the sample index and rows with another value are skipped. If an index
            // occurs twice, the later row wins. Columns 1 to 5 are family, size, bold, italic and
            // underline, the order in which CmdEnregistrer_Click writes them.
            const int i = b.champ(0).toInt();
            if (i != 0 && i != 1)
                continue;
            polices[i] = {b.champ(1).toString(), b.champ(2).toFloat(), drapeau(b.champ(3).toInt() != 0),
                          drapeau(b.champ(4).toInt() != 0), drapeau(b.champ(5).toInt() != 0)};
            lues[i] = true;
        }
    }
    for (int i = 0; i < 2; ++i)
        setEchantillon(i, polices[i], lues[i]);
    p.PoliceTitre = polices[0];
    p.PolicePosologie = polices[1];

    // The certificate font is loaded here too, although no control of this window edits it. Arial
    // 9 plain remains when the base is closed, the table cannot be bound or it has no rows.
    p.PoliceCertificat = {QStringLiteral("Arial"), 9, 0, 0, 0};
    if (b.estOuverte() && b.lieTable(QStringLiteral("Certificat")) && b.aDesLignes())
        p.PoliceCertificat = {b.champ(0).toString(), b.champ(1).toFloat(), static_cast<quint8>(b.champ(2).toInt()),
                              static_cast<quint8>(b.champ(3).toInt()), static_cast<quint8>(b.champ(4).toInt())};
    // Must be cleared before the call below, which would otherwise draw nothing.
    m_chargement = false;
    PctMePMontre();
}

// Brings the tick box, the height box and TexteSautPersonnalise into line with the option. When it
// is off the text is empty, but HauteurSaut keeps its value and is proposed again at the next
// tick.
void FrmConfOrdo::montreSaut()
{
    Programme& p = m_programme;
    ChKSLP->setChecked(p.Options.SautPersonnalise != 0);
    TxtSLP->setEnabled(p.Options.SautPersonnalise != 0);
    p.TexteSautPersonnalise = p.Options.SautPersonnalise != 0 ? Texte::decimalEcran(p.Marges.HauteurSaut) : QString();
    TxtSLP->setText(p.TexteSautPersonnalise);
}

// Shows a state supplied by the caller instead of the one in Programme. The option is written only
// while the window is inactive; HauteurSaut and TexteSautPersonnalise are left alone.
void FrmConfOrdo::montreSautPersonnalise(bool coche, const QString& texte)
{
    ChKSLP->setChecked(coche);
    TxtSLP->setEnabled(coche);
    TxtSLP->setText(texte);
    if (!m_active)
        m_programme.Options.SautPersonnalise = coche ? 1 : 0;
}

// Answers false when the request comes from the close box and true for other origins.
// CmdRetour_Click is the way out that also redraws the page.
bool FrmConfOrdo::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    m_active = false;
    return origine != RegistreFenetres::Origine::CaseFermeture;
}

void FrmConfOrdo::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    // Qt sends ActivationChange on losing activation as well as on gaining it, hence the second
    // test. The preview is also redrawn when the window becomes active again after a dialog.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_active = true;
        PctMePMontre();
    }
}

bool FrmConfOrdo::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Clicking the font button can take focus away from the sample, so the last one focused is
        // remembered here for CmdPolice_Click.
        for (int i = 0; i < 2; ++i)
            if (objet == Txt[i])
                m_echantillon = i;
        // The selection is queued because the mouse press that gives focus is handled after this
        // event and would place the cursor, undoing it. The read-only samples are left out.
        if (auto* boite = qobject_cast<QLineEdit*>(objet); boite && !boite->isReadOnly())
            QMetaObject::invokeMethod(boite, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut) {
        // Of the eight margin boxes, only TxtM affects the preview. The height box is checked only
        // while enabled, so switching the option off does not lead to a demand for a height.
        if (objet == TxtM)
            PctMePMontre();
        else if (objet == TxtSLP && TxtSLP->isEnabled())
            TxtSLP_LostFocus();
    }
    return Fenetre::eventFilter(objet, e);
}

// Redraws two sample prescriptions from the current controls and options, saved or not. Called by
// most handlers, so it must not change any setting.
void FrmConfOrdo::PctMePMontre()
{
    if (m_chargement)
        return;
    Programme& p = m_programme;
    CibleImage& c = PctMeP->cible();
    c.Cls();
    c.setScaleMode(CibleDessin::Millimetres);
    // The left edge is given minus half the left margin as its coordinate: "20,5" becomes 20.5 and
    // then -10.25. The comma is turned into a point for Val.
    c.setScaleLeft(-Texte::Val(TxtM->text().replace(QLatin1Char(','), QLatin1Char('.'))) / 2);
    c.setScaleTop(0);
    const bool sautTitre = p.Options.SautTitrePosologie == 1;
    // The optional blank line is printed before the font changes, so it is a line of the title
    // font, not of the posology font.
    const auto medicament = [&](const QString& titreMed, const QString& poso) {
        policeEchantillon(0).appliqueA(c);
        c.Print(titreMed);
        if (sautTitre)
            c.Print();
        policeEchantillon(1).appliqueA(c);
        c.Print(poso);
    };
    policeEchantillon(0).appliqueA(c);
    c.Print();
    medicament(QStringLiteral("BIRODOGYL cp pelliculé : B/10"), QStringLiteral("1 comprimé matin, midi et soir"));
    // Entry index 0 means one gap and index 3 means four; no selection gives none. With a custom
    // height the gaps add up in millimetres, so three gaps of 5 move the position down by 15,
    // which relies on the millimetre scale set above.
    const int sauts = CboInt->currentIndex() < 0 ? 0 : CboInt->currentIndex() + 1;
    for (int n = 0; n < sauts; ++n) {
        if (p.Options.SautPersonnalise != 0)
            c.setCurrentY(c.CurrentY() + p.Marges.HauteurSaut);
        else
            c.Print();
    }
    medicament(QStringLiteral("EFFERALGAN CODEINE cp efferv séc : 2T/8"), QStringLiteral("2 comprimés matin, midi et soir"));
    PctMeP->update();
}

// Ticking asks for the height, and the option stands only if the answer can be read; unticking
// empties and disables the box. While the window is inactive only the option is stored, without a
// question or a redraw.
void FrmConfOrdo::ChKSLP_Click()
{
    Programme& p = m_programme;
    p.Options.SautPersonnalise = ChKSLP->isChecked() ? 1 : 0;
    if (!m_active)
        return;
    if (ChKSLP->isChecked()) {
        const QString reponse =
            p.dialogues().saisie(FrmDepart::inviteSautPersonnalise(), FrmDepart::titreSautPersonnalise(),
                                 Texte::decimalEcran(p.Marges.HauteurSaut));
        QString texte = reponse;
        texte.replace(QLatin1Char('.'), QLatin1Char(','));
        const std::optional<double> hauteur = litMillimetres(texte);
        // An empty reply and an unreadable one both undo the tick, but only the unreadable one
        // gets a message. HauteurSaut is not touched on this path, so the former height is kept.
        if (reponse.isEmpty() || !hauteur) {
            if (!reponse.isEmpty())
                p.dialogues().message(QStringLiteral("Valeur numérique attendue."), Dialogues::Icone::Critique);
            ChKSLP->setChecked(false);
            p.Options.SautPersonnalise = 0;
            TxtSLP->clear();
            TxtSLP->setEnabled(false);
            p.TexteSautPersonnalise.clear();
            PctMePMontre();
            return;
        }
        p.Marges.HauteurSaut = static_cast<float>(*hauteur);
        TxtSLP->setEnabled(true);
        TxtSLP->setText(Texte::decimalEcran(*hauteur));
        p.TexteSautPersonnalise = TxtSLP->text();
        // An optional callback: it is tested first because calling an empty std::function throws.
        if (p.ActiveSautNormal)
            p.ActiveSautNormal(true);
    } else {
        TxtSLP->clear();
        TxtSLP->setEnabled(false);
        p.TexteSautPersonnalise.clear();
    }
    PctMePMontre();
}

// Takes a typed height into Programme. Returns true when it was accepted, or when the box is blank
// and the option is off; false after a refusal that was reported. The event filter ignores the
// result.
bool FrmConfOrdo::TxtSLP_LostFocus()
{
    Programme& p = m_programme;
    QString texte = TxtSLP->text();
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    // The box is rewritten with a comma for a point, so "4.5" shows as "4,5" even if the value is
    // then refused.
    TxtSLP->setText(texte);
    if (texte.trimmed().isEmpty()) {
        if (p.Options.SautPersonnalise == 1) {
            p.dialogues().message(QStringLiteral("Vous n'avez pas fixé la hauteur du saut de ligne !"),
                                  Dialogues::Icone::Exclamation);
            TxtSLP->setFocus();
            return false;
        }
        return true;
    }
    const std::optional<double> hauteur = litMillimetres(texte);
    if (!hauteur) {
        refuseSaisie(p, TxtSLP);
        return false;
    }
    p.Marges.HauteurSaut = static_cast<float>(*hauteur);
    p.TexteSautPersonnalise = texte;
    PctMePMontre();
    return true;
}

// The dialog works on a copy, so cancelling leaves the sample as it was. Programme's own fonts
// change only when the layout is saved.
void FrmConfOrdo::CmdPolice_Click()
{
    Dialogues::Police police = policeDe(Txt[m_echantillon]->font());
    if (!m_programme.dialogues().choisitPolice(police, true))
        return;
    const QFont f = fontDe(police);
    Txt[m_echantillon]->setFont(f);
    LblMed[m_echantillon]->setText(descriptionPolice(styleDe(f)));
    PctMePMontre();
}

// Saves in a fixed order: check the boxes, replace the database rows, update Programme, then write
// the two settings files. Returns true only if all of it succeeded; the failures from the checks
// onward are reported to the user.
bool FrmConfOrdo::CmdEnregistrer_Click()
{
    Programme& p = m_programme;
    if (!exigeMedecin(p) || !p.BaseOrdo.estOuverte())
        return false;
    PctMePMontre();
    // Every box is checked before anything is written.
    const std::array<QLineEdit*, 8> boites{TxtM, TxtE, TxtL, TxtG, TxtHD, TxtGD, TxtHddn, TxtGddn};
    std::array<double, 8> valeurs{};
    for (size_t k = 0; k < boites.size(); ++k) {
        std::optional<double> v = litMillimetres(boites[k]->text());
        // The patient block and date positions are whole millimetres.
        if (v && k != 0 && k != 2)
            v = static_cast<double>(*Texte::versEntier(*v));
        if (!v) {
            refuseSaisie(p, boites[k]);
            return false;
        }
        valeurs[k] = *v;
    }
    BaseDonnees& b = p.BaseOrdo;
    QString erreur;
    QList<QVariantList> lignes;
    for (int i = 0; i < 2; ++i) {
        const QFont f = Txt[i]->font();
        lignes.append({i, f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline()});
    }
    // The rows go first: if they cannot be replaced, the function leaves with Programme's fonts
    // and margins unchanged.
    if (!remplaceLignes(b, QStringLiteral("Misenpage"), lignes, &erreur)) {
        p.dialogues().message(QStringLiteral("Mise en page non enregistrée : %1").arg(erreur),
                              Dialogues::Icone::Critique);
        return false;
    }
    p.PoliceTitre = policeEchantillon(0);
    p.PolicePosologie = policeEchantillon(1);
    Marges& m = p.Marges;
    m.MargeGauchePrescriptions = static_cast<float>(valeurs[0]);
    m.MargeHautePatient = static_cast<qint16>(valeurs[1]);
    m.LongueurLigne = static_cast<float>(valeurs[2]);
    m.MargeGauchePatient = static_cast<qint16>(valeurs[3]);
    m.MargeHauteDate = static_cast<qint16>(valeurs[4]);
    m.MargeGaucheDate = static_cast<qint16>(valeurs[5]);
    m.MargeHauteNaissance = static_cast<qint16>(valeurs[6]);
    m.MargeGaucheNaissance = static_cast<qint16>(valeurs[7]);
    // Reverse of the load: index 0 is stored as 1. The top margin, the custom height and its
    // option are not read here, because their own handlers have already put them into Programme.
    p.Options.SautsEntrePrescriptions = static_cast<quint8>(CboInt->currentIndex() + 1);
    p.Options.SautTitrePosologie = ChkS->isChecked() ? 1 : 0;
    QString erreurFichier;
    // The && stops at the first failure, so the options file is not written when the margins file
    // fails, and erreurFichier holds the message of the write that failed.
    const bool fichiers =
        Reglages::ecrit(p.Marges, Dossiers::joint(p.Chemins.RepMedecin, Reglages::NomMarges), &erreurFichier) &&
        Reglages::ecrit(p.Options, Dossiers::joint(p.Chemins.RepMedecin, Reglages::NomOptions), &erreurFichier);
    if (!fichiers) {
        p.dialogues().message(QStringLiteral("Mise en page non enregistrée : %1").arg(erreurFichier),
                              Dialogues::Icone::Critique);
        return false;
    }
    p.dialogues().message(QStringLiteral("Mise en page enregistrée !"), Dialogues::Icone::Information);
    return true;
}

void FrmConfOrdo::CmdRetour_Click()
{
    Programme& p = m_programme;
    // The page is reached through a callback that may be unset or may return null; in both cases
    // the redraw is skipped. The page is cleared first because the patient block and the
    // prescriptions are drawn afresh.
    if (PageOrdonnance* page = p.PageOrdo ? p.PageOrdo() : nullptr) {
        page->cible().Cls();
        ImprimePatient(p, page->cible());
        ImprimePrescriptions(p, page->cible());
    }
    hide();
    // From here on the code goes through the local p and no longer through a member, so it holds
    // even if unloading destroys this window.
    p.registre().decharge<FrmConfOrdo>();
    if (p.OuvreOptions)
        p.OuvreOptions(0);
}
