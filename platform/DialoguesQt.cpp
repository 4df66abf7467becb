#include "platform/DialoguesQt.h"

#include "platform/Bureau.h"
#include "platform/Fenetre.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <map>
#include <optional>

namespace {

QMessageBox::Icon iconeQt(Dialogues::Icone icone)
{
    switch (icone) {
    case Dialogues::Icone::Aucune:
        return QMessageBox::NoIcon;
    case Dialogues::Icone::Information:
        return QMessageBox::Information;
    case Dialogues::Icone::Question:
        return QMessageBox::Question;
    case Dialogues::Icone::Critique:
        return QMessageBox::Critical;
    case Dialogues::Icone::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// Our own roles, so that Qt never makes Abandonner the Escape button.
QMessageBox::ButtonRole roleQt(Dialogues::Reponse reponse)
{
    switch (reponse) {
    case Dialogues::Reponse::OK:
    case Dialogues::Reponse::Reessayer:
    case Dialogues::Reponse::Ignorer:
        return QMessageBox::AcceptRole;
    case Dialogues::Reponse::Oui:
        return QMessageBox::YesRole;
    case Dialogues::Reponse::Non:
        return QMessageBox::NoRole;
    case Dialogues::Reponse::Annuler:
        return QMessageBox::RejectRole;
    case Dialogues::Reponse::Abandon:
        return QMessageBox::DestructiveRole;
    }
    return QMessageBox::AcceptRole;
}

// The window a box opens over: the modal window on top, else the active one,
// so that a box opened by a dialog the window system has not activated yet
// still opens over it.
QWidget* proprietaire()
{
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    return QApplication::activeWindow();
}

// The frame around a window, as far as the toolkit knows it.
QMargins marges(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The frame a box wears: the toolkit knows it only once the window manager
// has framed the box, so until then that of a window it has framed already
// (the owner first), which it decorates alike.
QMargins cadrePrevu(const QWidget* boite, const QWidget* proprietaire)
{
    if (const QMargins m = marges(boite); !m.isNull())
        return m;
    if (proprietaire)
        if (const QMargins m = marges(proprietaire); !m.isNull())
            return m;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != boite && w->isVisible())
            if (const QMargins m = marges(w); !m.isNull())
                return m;
    return {};
}

// Where a box wearing the frame `cadre` stands (the box itself, not its
// frame) when its frame is centred on its owner's window, else on the
// screen; never partly off the screen when it fits.
std::optional<QPoint> placeCentree(const QWidget* boite, const QMargins& cadre)
{
    const QWidget* proprietaire = boite->parentWidget() ? boite->parentWidget()->window() : nullptr;
    if (proprietaire && (!proprietaire->isVisible() || proprietaire->isMinimized()))
        proprietaire = nullptr;
    const QScreen* ecran = proprietaire ? proprietaire->screen() : boite->screen();
    if (!ecran)
        return std::nullopt;
    const QRect zone = ecran->availableGeometry();
    return Fenetre::coinCentre(boite->size().grownBy(cadre),
                               proprietaire ? proprietaire->frameGeometry() : zone, zone) +
           QPoint(cadre.left(), cadre.top());
}

// Qt centres a box in its show event on a frame it guesses, and a message
// box takes its size only then: boxes opened tens of pixels above their
// window's centre. Centred once sized, on the frame foreseen, and again once
// the window manager has framed it, on the frame it wears.
template <class Boite> class BoiteCentree : public Boite
{
public:
    using Boite::Boite;

protected:
    void showEvent(QShowEvent* e) override
    {
        Boite::showEvent(e);
        if (e->spontaneous())
            return;
        const QWidget* proprietaire = this->parentWidget() ? this->parentWidget()->window() : nullptr;
        if (const auto place = placeCentree(this, cadrePrevu(this, proprietaire))) {
            // move() places the frame the toolkit knows of: none yet, so far.
            const QPoint connu = this->geometry().topLeft() - this->pos();
            this->move(*place - connu);
        }
        QPointer<QWidget> garde(this);
        Bureau::apresAffichage(this->windowHandle(), [garde] {
            if (!garde)
                return;
            // Told by the display server: the toolkit may still be learning it.
            const QMargins cadre = Bureau::cadre(garde->windowHandle());
            if (cadre.isNull())
                return;
            if (const auto place = placeCentree(garde, cadre))
                garde->windowHandle()->setPosition(*place);
        });
    }
};

QString titreOuApplication(const QString& titre)
{
    return titre.isEmpty() ? Dialogues::titreApplication() : titre;
}

} // namespace

Dialogues::Reponse DialoguesQt::message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut)
{
    BoiteCentree<QMessageBox> boite(proprietaire());
    boite.setWindowTitle(titreApplication());
    boite.setIcon(iconeQt(icone));
    // Texts come from files and records: never read them as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(texte);

    std::map<QAbstractButton*, Reponse> reponses;
    std::map<Reponse, QPushButton*> boutonsDe;
    for (Reponse r : reponsesDe(boutons)) {
        // French captions of our own: the box speaks French even where Qt's
        // translation is missing.
        QPushButton* b = boite.addButton(texteBouton(r), roleQt(r));
        reponses[b] = r;
        boutonsDe[r] = b;
    }
    boite.setDefaultButton(boutonsDe[defautEffectif(boutons, defaut)]);
    Reponse echappe = Reponse::Annuler;
    const bool echappable = reponseEchappe(boutons, echappe);
    if (echappable)
        boite.setEscapeButton(boutonsDe[echappe]);

    boite.exec();
    const auto it = reponses.find(boite.clickedButton());
    if (it != reponses.end())
        return it->second;
    return echappable ? echappe : defautEffectif(boutons, defaut);
}

QString DialoguesQt::saisie(const QString& invite, const QString& titre, const QString& defaut)
{
    BoiteCentree<QInputDialog> boite(proprietaire());
    boite.setWindowTitle(titreOuApplication(titre));
    boite.setInputMode(QInputDialog::TextInput);
    boite.setLabelText(invite);
    // Plain text keeps the prompt's line feeds as line breaks.
    if (auto* etiquette = boite.findChild<QLabel*>())
        etiquette->setTextFormat(Qt::PlainText);
    boite.setTextValue(defaut);
    boite.setOkButtonText(texteBouton(Reponse::OK));
    boite.setCancelButtonText(texteBouton(Reponse::Annuler));
    if (boite.exec() != QDialog::Accepted)
        return {};
    return boite.textValue();
}

QString DialoguesQt::choisitDossier(const QString& titre, const QString& depart)
{
    QFileDialog boite(proprietaire(), titreOuApplication(titre));
    boite.setFileMode(QFileDialog::Directory);
    boite.setOption(QFileDialog::ShowDirsOnly);
    boite.setAcceptMode(QFileDialog::AcceptOpen);
    // A starting folder that does not exist would be typed in the name
    // field, and the choice would stay greyed: start in the home folder.
    boite.setDirectory(QFileInfo(depart).isDir() ? depart : QDir::homePath());
    boite.selectFile(QString());
    if (boite.exec() != QDialog::Accepted || boite.selectedFiles().isEmpty())
        return {};
    return boite.selectedFiles().constFirst();
}

QString DialoguesQt::ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre)
{
    return QFileDialog::getOpenFileName(proprietaire(), titreOuApplication(titre), dossier, filtre);
}

QString DialoguesQt::enregistreFichier(const QString& titre, const QString& dossier, const QString& filtre)
{
    return QFileDialog::getSaveFileName(proprietaire(), titreOuApplication(titre), dossier, filtre);
}

bool DialoguesQt::choisitPolice(Police& police, bool effets)
{
    QFont depart(police.nom);
    if (police.taille > 0)
        depart.setPointSizeF(police.taille);
    depart.setBold(police.gras);
    depart.setItalic(police.italique);
    depart.setUnderline(police.souligne);
    bool choisi = false;
    const QFont f = QFontDialog::getFont(&choisi, depart, proprietaire(), titreApplication());
    if (!choisi)
        return false;
    police.nom = f.family();
    police.taille = f.pointSizeF();
    police.gras = f.bold();
    police.italique = f.italic();
    if (effets)
        police.souligne = f.underline();
    return true;
}

bool DialoguesQt::choisitCouleur(qint32& couleur)
{
    const QColor depart(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(depart, proprietaire(), titreApplication());
    if (!c.isValid())
        return false;
    couleur = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}
