/*
 * Lets the user edit the rows, fonts, indents, colour, margins and block order of a doctor's
 * printed header. The constructor lays out one box per row, filled with design texts; Form_Load
 * then opens the doctor's database in the shared BaseOrdo and overlays the stored rows. Row texts
 * and fonts live in the boxes until CmdEnregistrer_Click writes them, while indents, colour and
 * block order change in Programme at once. Preview and test print both go through ImprimeEntete,
 * which is handed Programme rather than the boxes. Leaving by the Retour button unloads the window
 * and reopens the options.
 */
#include "settings/FrmEntete.h"

#include "app/Chemins.h"
#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/Dossiers.h"
#include "platform/Imprimantes.h"
#include "platform/Polices.h"
#include "platform/Texte.h"
#include "platform/TravailImpression.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/EtiquetteQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/BoiteDessin.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimeEntete.h"
#include "settings/OutilsEditeurs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>

using namespace OutilsEditeurs;

namespace {

constexpr int Largeur = 900;
constexpr int Hauteur = 640;
const QString TexteBasDePage =
    QStringLiteral("Membre d'une association agréée. Règlement des honoraires par chèque accepté.\r\n");

QLabel* titre(QWidget* parent, const QString& texte, int x, int y, int l = 120)
{
    auto* e = new QLabel(texte, parent);
    e->setGeometry(x, y, l, 16);
    return e;
}

// Writes `valeur` only on success, so a caller's starting value survives a null or unreadable
// field. Form_Load relies on this: its row number starts at -1 and then fails the range test.
bool nombre(const QVariant& v, double& valeur)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!v.isNull() && ok)
        valeur = d;
    return !v.isNull() && ok;
}

} // namespace

// Gives the text a row shows until the table supplies one. The constructor puts it in each box, so
// a row missing from the table, or stored with a null text, keeps it.
QString FrmEntete::texteDessin(int i)
{
    switch (i) {
    case 4:
        return {};
    case 5:
        return QStringLiteral("Tel");
    case 7:
        return QStringLiteral("Fax");
    case RangBasDePage:
        return TexteBasDePage;
    case RangSignature:
        return QStringLiteral("Nom à afficher pour la signature électronique");
    default:
        return QStringLiteral("*");
    }
}

FrmEntete::FrmEntete(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmEntete"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("   En-tête ordonnance"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(Largeur, Hauteur);

    HoteControles hote;
    {
        // The title as designed: 2175 x 615 twips, blue on a light grey face.
        SacProprietes sac = EtiquetteQV::reglagesRelief(
            QStringLiteral("En-tête\nORDONNANCE"),
            Polices::police(QStringLiteral("MS Sans Serif"), 9.75, true), 0x00808080, 0x00FCF1EE, 0x00F2F2F2);
        sac.ajoute(QStringLiteral("ForeColor"), 0x00AD7E30);
        sac.ajoute(QStringLiteral("ForeColor"), 0x00AD7E30);
        sac.ajoute(QStringLiteral("FillColor"), 0x00DEDEDE);
        sac.ajoute(QStringLiteral("FillColor"), 0x8000000Fu);
        Etiquette_QV1 = hote.creeEtiquette(this, QStringLiteral("Etiquette_QV1"), &sac);
        Etiquette_QV1->setGeometry(10, 8, 145, 41);
    }

    QFont policeBoites(QStringLiteral("MS Sans Serif"));
    policeBoites.setPointSizeF(8.25);
    // Where each row box stands: rows 2-3 share a line, as do rows 5-8.
    const int x0 = 10, l0 = 400, h = 20;
    // `y` runs down the left column and each block moves it on. Rows 0 and 1 land at 84 and 106,
    // rows 2-3 at 128, row 4 at 150, rows 5-8 at 172, row 9 at 194, rows 10-21 from 238 to 480,
    // the footer at 504 and the signature at 550. Changing one step shifts everything below it.
    int y = 66;
    titre(this, QStringLiteral("Adresse"), x0, y)->setStyleSheet(QStringLiteral("font-weight: bold"));
    y += 18;
    QList<QRect> places(NombreRangs);
    for (int i : {0, 1}) {
        places[i] = QRect(x0, y, l0, h);
        y += h + 2;
    }
    places[2] = QRect(x0, y, l0 / 2 - 2, h);
    places[3] = QRect(x0 + l0 / 2, y, l0 / 2, h);
    y += h + 2;
    places[4] = QRect(x0, y, l0, h);
    y += h + 2;
    // Four boxes share the width: 400 / 4 gives a pitch of 100, so they start at x = 10, 110, 210
    // and 310 and are 98 wide, which leaves a gap of 2.
    for (int k = 0; k < 4; ++k)
        places[5 + k] = QRect(x0 + k * (l0 / 4), y, l0 / 4 - 2, h);
    y += h + 2;
    places[9] = QRect(x0, y, l0, h);
    y += h + 6;
    titre(this, QStringLiteral("Praticien"), x0, y)->setStyleSheet(QStringLiteral("font-weight: bold"));
    y += 18;
    for (int i = 10; i <= 21; ++i) {
        places[i] = QRect(x0, y, l0, h);
        y += h + 2;
    }
    y += 4;
    titre(this, QStringLiteral("Bas de page"), x0, y)->setStyleSheet(QStringLiteral("font-weight: bold"));
    places[RangBasDePage] = QRect(x0 + 90, y - 2, l0 - 90, 2 * h);
    y += 2 * h + 4;
    titre(this, QStringLiteral("Signature"), x0, y + 2)->setStyleSheet(QStringLiteral("font-weight: bold"));
    places[RangSignature] = QRect(x0 + 90, y, l0 - 90, h);

    for (int i = 0; i < NombreRangs; ++i) {
        QWidget* boite = nullptr;
        // The footer is the one row with several lines, so it gets a text area and
        // Txt[RangBasDePage] stays null. Code that walks the rows has to use m_boites or texteRang
        // instead of Txt.
        if (i == RangBasDePage) {
            TxtBas = new QPlainTextEdit(this);
            TxtBas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            boite = TxtBas;
        } else {
            Txt[i] = new QLineEdit(this);
            boite = Txt[i];
        }
        boite->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        boite->setFont(policeBoites);
        boite->setGeometry(places[i]);
        boite->installEventFilter(this);
        (i == RangBasDePage ? TxtBas->viewport() : boite)->installEventFilter(this);
        m_boites[i] = boite;
        setTexteRang(i, texteDessin(i));
    }

    // Margins, block order, colour.
    const int x1 = 430;
    int y1 = 66;
    // Each call adds one labelled margin box and moves y1 down by 24, so the three boxes stand at
    // 66, 90 and 114. The event filter is installed so that entering a box selects its content.
    const auto marge = [&](QLineEdit*& boite, const QString& nom, const QString& legende) {
        titre(this, legende, x1, y1 + 2, 100);
        boite = new QLineEdit(this);
        boite->setObjectName(nom);
        boite->setGeometry(x1 + 100, y1, 50, h);
        boite->installEventFilter(this);
        titre(this, QStringLiteral("mm"), x1 + 154, y1 + 2, 30);
        y1 += h + 4;
    };
    marge(TxtMG, QStringLiteral("TxtMG"), QStringLiteral("Marge gauche"));
    marge(TxtMH, QStringLiteral("TxtMH"), QStringLiteral("Marge haute"));
    marge(TxtMB, QStringLiteral("TxtMB"), QStringLiteral("Marge basse"));
    y1 = 66;
    const QStringList ordres{QStringLiteral("Adresse avant praticien"), QStringLiteral("Praticien avant adresse")};
    for (int i = 0; i < 2; ++i) {
        Opt[i] = new QRadioButton(ordres[i], this);
        Opt[i]->setObjectName(QStringLiteral("Opt(%1)").arg(i));
        Opt[i]->setGeometry(x1 + 200, y1, 200, h);
        // Connected to clicked, which setChecked does not emit. Form_Load can therefore tick the
        // stored order without running Opt_Click and taking the focus.
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
        y1 += h + 4;
    }
    LblColor = new QLabel(this);
    LblColor->setObjectName(QStringLiteral("LblColor"));
    LblColor->setGeometry(x1 + 200, y1 + 4, 60, h);
    LblColor->setAutoFillBackground(true);
    LblColor->setFrameShape(QFrame::Box);

    PctEntete = new BoiteDessin(this);
    PctEntete->setObjectName(QStringLiteral("PctEntete"));
    PctEntete->setGeometry(x1, 170, Largeur - x1 - 10, 360);

    CmdCouleur = bouton(hote, this, QStringLiteral("CmdCouleur"), QStringLiteral("Couleur Entête"),
                        QRect(x1, 545, 140, 32));
    CmdPolice = bouton(hote, this, QStringLiteral("CmdPolice"), QStringLiteral("Police"), QRect(x1 + 150, 545, 140, 32));
    CmdImpression = bouton(hote, this, QStringLiteral("CmdImpression"), QStringLiteral("Impression test"),
                           QRect(x1 + 300, 545, 150, 32));
    CmdEnregistrer = bouton(hote, this, QStringLiteral("CmdEnregistrer"), QStringLiteral("Enregistrer"),
                            QRect(x1, 590, 140, 32));
    CmdQuitter = bouton(hote, this, QStringLiteral("CmdQuitter"), QStringLiteral("Retour"),
                        QRect(x1 + 300, 590, 150, 32));
    connect(CmdCouleur, &BoutonQV::Click, this, &FrmEntete::CmdCouleur_Click);
    connect(CmdPolice, &BoutonQV::Click, this, &FrmEntete::CmdPolice_Click);
    connect(CmdImpression, &BoutonQV::Click, this, &FrmEntete::CmdImpression_Click);
    connect(CmdEnregistrer, &BoutonQV::Click, this, [this] { CmdEnregistrer_Click(); });
    CmdAide = bouton(hote, this, QStringLiteral("CmdAide"), QStringLiteral("?"), QRect(Largeur - 50, 10, 40, 32));
    connect(CmdQuitter, &BoutonQV::Click, this, &FrmEntete::CmdQuitter_Click);
    connect(CmdAide, &BoutonQV::Click, this, &FrmEntete::CmdAide_Click);
    montreCouleur();
}

// Reverse of setTexteRang for the footer: a stored "A\r\nB" is shown as "A\nB" and read back as
// "A\r\nB". Other rows hold a single line and pass through unchanged.
QString FrmEntete::texteRang(int i) const
{
    if (i == RangBasDePage) {
        // The box keeps bare line feeds; the table keeps the CR LF pairs.
        QString t = TxtBas->toPlainText();
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return t;
    }
    return Txt[i]->text();
}

void FrmEntete::setTexteRang(int i, const QString& texte)
{
    if (i == RangBasDePage) {
        QString t = texte;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        TxtBas->setPlainText(t);
    } else {
        Txt[i]->setText(texte);
    }
}

// Order matters here: the database is opened first, rows are read into the boxes, then the colour,
// and the preview is drawn last from the finished state. Without a doctor's folder, or when the
// database does not open, the method returns early and the boxes keep their design texts.
void FrmEntete::Form_Load()
{
    Programme& p = m_programme;
    if (p.Chemins.RepMedecin.isEmpty())
        return;
    // Nothing of the previous doctor's survives a load.
    p.Retraits.fill(0);
    p.NomSignature.clear();
    BaseDonnees& b = p.BaseOrdo;
    // BaseOrdo is one object shared through Programme, so the binding to the earlier file is
    // closed before this doctor's file is opened.
    b.ferme();
    if (!b.ouvre(Dossiers::joint(p.Chemins.RepMedecin, Noms::Ordo)))
        return;
    if (b.lieTable(QStringLiteral("Entete"))) {
        for (b.premier(); !b.finDesLignes(); b.suivant()) {
            // Only whole numbers from 0 to 23 are accepted as a row: 23 is the signature, while
            // 24, -1 and 3.5 are skipped. The check must come before `i` indexes the boxes and the
            // indents. If two records bear the same number, the later one read wins.
            double n = -1;
            if (!nombre(b.champ(ChampEntete::NumLigne), n) || n < 0 || n >= NombreRangs || n != std::floor(n))
                continue;
            const int i = static_cast<int>(n);
            const QVariant texte = b.champ(ChampEntete::Texte);
            // A null text leaves the design text in place, whereas an empty but non-null one
            // empties the box.
            if (!texte.isNull())
                setTexteRang(i, texte.toString());
            // Starts from the box's present font and replaces only the parts that read correctly.
            // A stored size of 0, for example, leaves the size at 8.25 while the family and style
            // still apply.
            QFont f = m_boites[i]->font();
            const QVariant nom = b.champ(ChampEntete::NomPolice);
            if (!nom.isNull() && !nom.toString().isEmpty())
                f.setFamily(nom.toString());
            double v = 0;
            if (nombre(b.champ(ChampEntete::TaillePolice), v) && v > 0 && v < 1000)
                f.setPointSizeF(v);
            // The style fields are read as numbers and any value other than zero turns the style
            // on, so 1 and -1 both mean bold.
            if (nombre(b.champ(ChampEntete::GrasPolice), v))
                f.setBold(v != 0);
            if (nombre(b.champ(ChampEntete::ItaliquePolice), v))
                f.setItalic(v != 0);
            if (nombre(b.champ(ChampEntete::SoulignePolice), v))
                f.setUnderline(v != 0);
            m_boites[i]->setFont(f);
            // The indents were all reset to 0 above, so a row whose indent is null or yields no
            // 16-bit value simply has none.
            if (nombre(b.champ(ChampEntete::Retrait), v)) {
                if (const std::optional<qint16> r = Texte::versEntier(v))
                    p.Retraits[i] = *r;
            }
            // The program keeps the signature name trimmed; the box still shows the text as
            // stored.
            if (i == RangSignature && !texte.isNull())
                p.NomSignature = Texte::Trim(texte.toString());
        }
    }
    p.CouleurEntete = 0;
    if (b.lieTable(QStringLiteral("CouleurPET")) && b.aDesLignes())
        p.CouleurEntete = b.champ(0).toInt();
    montreCouleur();
    // The margins come from Programme's settings, not from the database. Saving follows the same
    // split: rows and colour go to the tables, margins to their own settings file.
    TxtMG->setText(Texte::decimalEcran(p.Marges.MargeGaucheEntete));
    TxtMH->setText(Texte::decimalEcran(p.Marges.MargeHaute));
    TxtMB->setText(Texte::decimalEcran(p.Marges.MargeBasse));
    const int ordre = p.Options.OrdreEntete == 1 ? 1 : 0;
    Opt[ordre]->setChecked(true);
    dessineApercu();
}

// Refuses the close box only. The Retour button is the way out because CmdQuitter_Click also
// reopens the options window.
bool FrmEntete::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    return origine != RegistreFenetres::Origine::CaseFermeture;
}

void FrmEntete::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    dessineApercu();
}

void FrmEntete::montreCouleur()
{
    QPalette pal = LblColor->palette();
    pal.setColor(QPalette::Window, CibleDessin::couleurDe(m_programme.CouleurEntete));
    LblColor->setPalette(pal);
}

// Needs BaseOrdo to be open and does nothing otherwise. Only Programme and the target are passed
// on, so CmdEnregistrer_Click calls this again once the typed rows have been stored.
void FrmEntete::dessineApercu()
{
    if (!m_programme.BaseOrdo.estOuverte())
        return;
    CibleImage& c = PctEntete->cible();
    c.Cls();
    c.setScaleMode(CibleDessin::Millimetres);
    // The left edge of the picture is given the coordinate -1, so x = 0 falls 1 mm inside it and
    // text at the very left is not cut by the border.
    c.setScaleLeft(-1);
    c.setScaleTop(0);
    ImprimeEntete(m_programme, c);
    PctEntete->update();
}

// Serves two groups of boxes. Margin boxes get their content selected on entry; row boxes record
// which row is current and keep the row's indent count in step with the keys typed in its leading
// blanks. Only Delete within those blanks is swallowed, everything else goes on to the box.
bool FrmEntete::eventFilter(QObject* objet, QEvent* e)
{
    // The row box an event belongs to (the footer's text area is its viewport).
    int i = -1;
    for (int k = 0; k < NombreRangs; ++k)
        if (objet == m_boites[k] || (k == RangBasDePage && objet == TxtBas->viewport()))
            i = k;
    if (i < 0) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn) {
            // Queued because the filter runs before the box handles the press itself. Selecting at
            // once would be undone when the box places its caret.
            if (auto* boite = qobject_cast<QLineEdit*>(objet))
                QMetaObject::invokeMethod(boite, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        return Fenetre::eventFilter(objet, e);
    }
    switch (e->type()) {
    case QEvent::FocusIn:
        // Remembered because pressing the font button may take the focus from the row;
        // CmdPolice_Click needs to know which row was last entered.
        m_rangCourant = i;
        break;
    case QEvent::MouseButtonPress: {
        auto* souris = static_cast<QMouseEvent*>(e);
        if (souris->button() != Qt::LeftButton)
            break;
        // The caret position is worked out from the mouse coordinates, since the box has not yet
        // moved its caret when the filter sees the press.
        const QString texte = texteRang(i);
        int position = 0;
        if (i == RangBasDePage)
            position = TxtBas->cursorForPosition(souris->position().toPoint()).position();
        else
            position = Txt[i]->cursorPositionAt(souris->position().toPoint());
        // Empty means that only blanks lie left of the click. In "  Dr X", a click after the two
        // spaces gives an empty string, and one after "Dr" gives "Dr"; KeyPress adjusts the indent
        // only in the first case.
        m_avantCurseur = Texte::Trim(texte.left(position));
        break;
    }
    case QEvent::KeyPress: {
        // The footer is watched through both the text area and its viewport; counting keys on the
        // box alone keeps one key press from changing the indent twice.
        if (objet != m_boites[i])
            break;
        auto* touche = static_cast<QKeyEvent*>(e);
        if (!m_avantCurseur.isEmpty())
            break;
        // A reference into Programme, so the count changes at once and rangsEcrits later stores
        // it. Space takes 2 to 3, Backspace takes 2 to 1 and stops at 0. The key itself still
        // reaches the box.
        qint16& retrait = m_programme.Retraits[i];
        if (touche->key() == Qt::Key_Space && touche->text() == QStringLiteral(" "))
            ++retrait;
        else if (touche->key() == Qt::Key_Backspace && retrait > 0)
            --retrait;
        else if (touche->key() == Qt::Key_Delete)
            return true; // inside the leading blanks, Delete would unsettle the count
        break;
    }
    default:
        break;
    }
    return Fenetre::eventFilter(objet, e);
}

void FrmEntete::Opt_Click(int i)
{
    m_programme.Options.OrdreEntete = static_cast<quint8>(i);
    dessineApercu();
    CmdEnregistrer->setFocus();
}

void FrmEntete::CmdCouleur_Click()
{
    Programme& p = m_programme;
    p.dialogues().message(QStringLiteral("Seule la couleur du texte de l'entête, et de toute l'entête, est prise en "
                                         "considération dans cette boite de dialogue."),
                          Dialogues::Icone::Information);
    // The dialog works on a copy, so cancelling leaves the colour alone. The mask keeps the three
    // colour bytes and clears the top one.
    qint32 couleur = p.CouleurEntete;
    if (p.dialogues().choisitCouleur(couleur))
        p.CouleurEntete = couleur & 0xFFFFFF;
    montreCouleur();
    dessineApercu();
}

void FrmEntete::CmdPolice_Click()
{
    QWidget* boite = m_boites[m_rangCourant];
    Dialogues::Police police = policeDe(boite->font());
    if (m_programme.dialogues().choisitPolice(police, false))
        boite->setFont(fontDe(police));
}

// Builds one record per row: number, text, family, size, bold, italic, underline, indent. The
// values are positional, so their order has to match the columns of the Entete table.
QList<QVariantList> FrmEntete::rangsEcrits() const
{
    QList<QVariantList> rangs;
    for (int i = 0; i < NombreRangs; ++i) {
        const QFont f = m_boites[i]->font();
        rangs.append({i, texteRang(i), f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline(),
                      m_programme.Retraits[i]});
    }
    return rangs;
}

// Checks everything first, then writes in the order rows, colour, margins. A failure on the rows
// stops the save before the colour table or the margins are touched; a failure on colour or
// margins is reported after the rows are already stored.
bool FrmEntete::CmdEnregistrer_Click()
{
    Programme& p = m_programme;
    if (!exigeMedecin(p) || !p.BaseOrdo.estOuverte())
        return false;
    // Every margin is checked before anything is written.
    std::array<double, 3> marges{};
    const std::array<QLineEdit*, 3> boites{TxtMG, TxtMH, TxtMB};
    for (int k = 0; k < 3; ++k) {
        // An emptied box means no margin.
        const QString saisie = boites[k]->text();
        const std::optional<double> v = Texte::Trim(saisie).isEmpty() ? 0.0 : litMillimetres(saisie);
        if (!v) {
            refuseSaisie(p, boites[k]);
            return false;
        }
        marges[k] = *v;
    }
    BaseDonnees& b = p.BaseOrdo;
    QString erreur;
    if (!remplaceLignes(b, QStringLiteral("Entete"), rangsEcrits(), &erreur)) {
        p.dialogues().message(QStringLiteral("En-tête non enregistrée : %1").arg(erreur), Dialogues::Icone::Critique);
        return false;
    }
    bool couleurEcrite = b.lieTable(QStringLiteral("CouleurPET"), &erreur);
    if (couleurEcrite) {
        // The colour table is used as a single record: the existing one is edited, or one is added
        // when the table is empty.
        couleurEcrite = b.aDesLignes() ? b.modifie(&erreur) : b.ajoute(&erreur);
        couleurEcrite = couleurEcrite && b.ecritChamp(0, p.CouleurEntete, &erreur) && b.enregistre(&erreur);
        // Drops the pending edit so that a failed write does not leave the shared BaseOrdo in the
        // middle of a record.
        if (!couleurEcrite)
            b.annuleEdition();
    }
    p.Marges.MargeGaucheEntete = static_cast<float>(marges[0]);
    p.Marges.MargeHaute = static_cast<float>(marges[1]);
    p.Marges.MargeBasse = static_cast<float>(marges[2]);
    // Kept apart from `erreur` so that writing the margins cannot overwrite the colour's message.
    // When both fail, the colour's message is the one shown.
    QString erreurMarges;
    const bool margesEcrites = Reglages::ecrit(
        p.Marges, Dossiers::joint(p.Chemins.RepMedecin, Reglages::NomMarges), &erreurMarges);
    montreCouleur();
    dessineApercu();
    if (p.RepeintEntete)
        p.RepeintEntete();
    if (!couleurEcrite || !margesEcrites) {
        p.dialogues().message(QStringLiteral("En-tête enregistrée, mais : %1")
                                  .arg(!couleurEcrite ? erreur : erreurMarges),
                              Dialogues::Icone::Critique);
        return false;
    }
    p.dialogues().message(QStringLiteral("En-tête enregistrée !"), Dialogues::Icone::Information);
    return true;
}

// Prints the header and then the footer on a test page. The footer is read from the Entete table,
// so text typed since the last save does not appear in it.
void FrmEntete::CmdImpression_Click()
{
    Programme& p = m_programme;
    if (!exigeMedecin(p) || !p.BaseOrdo.estOuverte())
        return;
    TravailImpression imprimante(p.fenetre<FrmOrdo>()->imprimantes());
    ImprimeEntete(p, imprimante);
    BaseDonnees& b = p.BaseOrdo;
    // The footer is row 22 wherever it is stored; none, no footer.
    if (b.lieTable(QStringLiteral("Entete"))) {
        for (b.premier(); !b.finDesLignes(); b.suivant()) {
            double n = -1;
            if (!nombre(b.champ(ChampEntete::NumLigne), n) || n != RangBasDePage)
                continue;
            appliquePoliceRang(b, imprimante);
            // Places the footer up from the bottom edge: with a page 297 high and a bottom margin
            // of 15, printing starts at 282.
            imprimante.setCurrentY(imprimante.ScaleHeight() - p.Marges.MargeBasse);
            imprimante.Print(b.champ(ChampEntete::Texte).toString());
            break;
        }
    }
    QString erreur;
    if (!imprimante.EndDoc(&erreur))
        p.dialogues().message(QStringLiteral("Impression impossible : %1").arg(erreur), Dialogues::Icone::Critique);
}

// The reference to Programme is taken first because the window is unloaded midway; after decharge
// only `p` is used, no member of this object.
void FrmEntete::CmdQuitter_Click()
{
    Programme& p = m_programme;
    hide();
    p.registre().decharge<FrmEntete>();
    if (p.OuvreOptions)
        p.OuvreOptions(0);
}

void FrmEntete::CmdAide_Click()
{
    Programme& p = m_programme;
    if (!p.Systeme->ouvreAide(p.FichierAide))
        p.dialogues().message(QStringLiteral("Impossible d'ouvrir l'aide : ") + p.FichierAide,
                              Dialogues::Icone::Critique);
}
