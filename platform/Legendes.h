#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QFont;
class QWidget;

// The windows are laid out in twips for fonts narrower than the ones drawn
// here. Before a window first shows, every control whose caption would not
// show whole in its own font grows just enough: its caption keeps a blank of
// room on each side (two captions side by side never touch, nor a caption and
// the indicator of the box after it) and a blank clear of the edges a button
// draws. What stands beside or below a control that
// grew moves aside as far as needed, and a control that holds others grows to
// hold them, up to the window itself. Fonts, places and sizes that already
// suffice stay as designed.
namespace Legendes {

// A caption's text as drawn: without its mnemonic marks ("&&" is one "&").
QString sansMnemonique(QString texte);
// The extent of a caption in a font: its widest line, the height of its lines.
QSizeF tailleTexte(const QFont& police, const QString& texte);

// The least size that shows the control's caption whole with its room; an
// empty size where the control shows no caption of its own.
QSize tailleNecessaire(const QWidget* controle);

// The rule, over the window and every control it holds, hidden ones
// included (a page or a box shown later must fit too).
void ajuste(QWidget* fenetre);
// What the rule may move or size: the window's controls and those of the
// containers it holds, never the parts a control is made of.
QList<QWidget*> controlesDisposes(QWidget* fenetre);

// A control that shows the doctor's own text as it will print (the sample of
// the copies' mark) keeps its designed size whatever that text: it is no
// caption of the window.
void marqueApercu(QWidget* controle);
bool estApercu(const QWidget* controle);

} // namespace Legendes
