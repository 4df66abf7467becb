#pragma once

#include "catalogue/DemarrageVidal.h"
#include "platform/Fenetre.h"

class Programme;
class QLabel;
class QProgressBar;

// The start-up window of the drug database API: borderless, centred, a
// message Out over a progress bar PG. Its activation advances the bar one
// step a second up to 8 while an API library was loaded.
class FrmI : public Fenetre, public AffichageDemarrageVidal
{
    Q_OBJECT
public:
    explicit FrmI(Programme& programme);

    void Form_Activate();

    QLabel* Out = nullptr;
    QProgressBar* PG = nullptr;
    QLabel* Image1 = nullptr;

    // AffichageDemarrageVidal
    void montreTexte(const QString& texte) override;
    void montreBarre(bool visible) override;
    void montreValeur(int valeur) override;
    void affiche() override;
    void repeint() override;
    void ferme() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    Programme& m_programme;
    int m_valeur = 0;
    bool m_enActivation = false;
};
