#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmPoso.h"
#include "platform/controles/BoutonQV.h"
#include "settings/FrmCertif.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/support/Capture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QResizeEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// The border a disabled caption button shows, and the one it shows enabled.
const QColor Hale(210, 160, 110);
const QColor BordLegende(0, 90, 170);

int ecart(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The colour of the button's left border, halfway down, as it is on screen:
// the darkest of its first pixels, the border line being drawn smoothed.
QColor bordGauche(BoutonQV* b)
{
    const QImage vue = b->grab().toImage();
    QColor bord = Qt::white;
    for (int x = 0; x < 4 && x < vue.width(); ++x) {
        const QColor c = vue.pixelColor(x, vue.height() / 2);
        if (c.lightness() < bord.lightness())
            bord = c;
    }
    return bord;
}

// The sizes the buttons' surfaces were laid out at, one resize event each.
class CompteDispositions : public QObject
{
public:
    CompteDispositions() { qApp->installEventFilter(this); }
    ~CompteDispositions() override { qApp->removeEventFilter(this); }
    std::map<QObject*, std::vector<QSize>> tailles;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && qobject_cast<BoutonQV*>(o->parent()))
            tailles[o].push_back(static_cast<QResizeEvent*>(e)->size());
        return false;
    }
};

} // namespace

// The windows that disable buttons before the doctor first sees them: the
// certificate editor's load, the posology editor and the drug window (drug
// database base) as they are shown. Each disabled button shows a tan border
// under its tan caption from the first show, not the border of an enabled one;
// and no button is laid out twice at one size from the load to the first show.
TEST(BoutonsInactifs, LeBordEstHaleDesLaPremiereVue)
{
    FixtureVidal v;
    ASSERT_TRUE(v.demarre());
    Programme& p = v.p;
    prepareBaseDeTravail(v.t, p, QStringLiteral("TVS"));
    p.Chemins.RepDonnees = v.t.fichier(QStringLiteral("Local"));
    QDir().mkpath(p.Chemins.RepBase + QStringLiteral("/Certificats"));
    QDir().mkpath(p.Chemins.RepDonnees + QStringLiteral("/Certificats"));
    brancheFenetres(p);

    struct Cas
    {
        std::function<QWidget*()> ouvre;
        std::vector<const char*> inactifs;
    };
    const std::vector<Cas> cas = {
        {[&p] { return p.fenetre<FrmCertif>(); }, {"CmdAnnule", "CmdEcrire", "CmdDecG", "CmdDecD", "CmdEnr"}},
        // No drug chosen in the tree: nothing to store the posology for.
        {[&p] { return p.fenetre<FrmPoso>(); }, {"CmdEnregistrer"}},
        {[&p] { return p.fenetre<FrmMedoc>(); }, {"CmdNouveau", "CmdRetire"}},
    };
    for (const Cas& c : cas) {
        CompteDispositions dispositions;
        QWidget* f = c.ouvre();
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        QApplication::processEvents();
        laissePourCapture(f);
        for (BoutonQV* b : f->findChildren<BoutonQV*>()) {
            const std::vector<QSize>& t = dispositions.tailles[b->surface()];
            EXPECT_FALSE(t.empty()) << b->objectName().toStdString();
            EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end())
                << b->objectName().toStdString() << ": laid out twice at one size";
        }
        for (const char* nom : c.inactifs) {
            SCOPED_TRACE(nom);
            auto* b = f->findChild<BoutonQV*>(QLatin1String(nom));
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->isEnabled());
            const QColor bord = bordGauche(b);
            EXPECT_LT(ecart(bord, Hale), ecart(bord, BordLegende)) << bord.name().toStdString();
        }
        f->hide();
    }
}
