/*
 * Turns loosely typed property values, pointer numbers and mouse events into the forms the
 * controls work with, and exports the four C functions through which a host registers the library
 * and obtains its classes. Conversions report a wrong type apart from a refused value where the
 * caller needs the difference. Three of the exported functions walk the list given by
 * classesBibliotheque(), so they serve whatever classes it holds, and the fourth relies on the
 * count of living instances.
 */
#include "controls/OutilsControles.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <limits>

namespace OutilsControles {

namespace {

// Shared by the 16 and 32 bit versions, whose limits a double holds exactly. `n` is written only
// on success.
template <class Entier> bool versEntier(const QVariant& v, Entier& n)
{
    double d = 0;
    if (!ValeurControle::versNombre(v, d) || !std::isfinite(d))
        return false;
    // Rounding comes before the range test, and by default a half goes to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4. For 16 bits, 32767.4 is accepted as 32767 while 32767.5 becomes
    // 32768 and is refused.
    d = std::nearbyint(d);
    // Must precede the cast, since converting a double outside the target's range is undefined
    // behaviour.
    if (d < double(std::numeric_limits<Entier>::min()) || d > double(std::numeric_limits<Entier>::max()))
        return false;
    n = Entier(d);
    return true;
}

// Numbers without a shape of their own, 0 and 99 among them, give nullopt;
// PointeurSouris::metNumero decides what these show.
std::optional<Qt::CursorShape> formePointeur(qint16 numero)
{
    switch (numero) {
    case 1:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 4:
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return std::nullopt;
    }
}

// The values add up as bits: left and right together give 1 + 2 = 3. Other buttons count for
// nothing.
qint16 codeBoutons(Qt::MouseButtons b)
{
    return qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                  (b & Qt::MiddleButton ? 4 : 0));
}

// Same scheme for the keys: Shift with Alt gives 1 + 4 = 5.
qint16 codeTouches(Qt::KeyboardModifiers m)
{
    return qint16((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                  (m & Qt::AltModifier ? 4 : 0));
}

// A library inside the registration file's folder is registered by its name
// alone, so that the program folder may move.
QString cheminInscrit(const QString& fichier, const QString& bibliotheque)
{
    const QFileInfo lib(bibliotheque);
    const QDir dossier = QFileInfo(fichier).absoluteDir();
    // Only the very same folder qualifies; a library in a subfolder is written with its absolute
    // path.
    if (lib.absoluteDir() == dossier)
        return lib.fileName();
    return lib.absoluteFilePath();
}

} // namespace

bool versEntier16(const QVariant& v, qint16& n)
{
    return versEntier(v, n);
}

bool versEntier32(const QVariant& v, qint32& n)
{
    return versEntier(v, n);
}

bool versImage(const QVariant& v, QPixmap& image)
{
    // No value is a valid request: it clears the picture. An unsupported type, by contrast, leaves
    // `image` as it was.
    if (!v.isValid() || v.isNull()) {
        image = QPixmap();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::QPixmap:
        image = v.value<QPixmap>();
        return true;
    case QMetaType::QImage:
        image = QPixmap::fromImage(v.value<QImage>());
        return true;
    case QMetaType::QIcon: {
        const QIcon icone = v.value<QIcon>();
        const QList<QSize> tailles = icone.availableSizes();
        // An icon may list no sizes, for instance a scalable one, and is then drawn at 32 by 32.
        // Otherwise the last listed size is taken.
        image = icone.pixmap(tailles.isEmpty() ? QSize(32, 32) : tailles.constLast());
        return true;
    }
    default:
        return false;
    }
}

QVariant depuisImage(const QPixmap& image)
{
    // An empty picture becomes an invalid QVariant, which versImage reads back as an empty
    // picture.
    return image.isNull() ? QVariant() : QVariant(image);
}

bool couleurValide(quint32 couleur)
{
    return CouleurControle::versQColor(couleur).isValid();
}

StatutControle versCouleur(const QVariant& v, quint32& couleur)
{
    // `couleur` receives the value before its validity is tested, so callers should use it only
    // when the status is Ok.
    if (!CouleurControle::depuisVariant(v, couleur))
        return StatutControle::TypeIncorrect;
    return couleurValide(couleur) ? StatutControle::Ok : StatutControle::ValeurRefusee;
}

bool tailleAcceptable(const QFont& police)
{
    const double points = police.pointSizeF();
    const int pixels = police.pixelSize();
    // Qt gives -1 for the unit a font was not set in, so the point size decides when there is one
    // and the pixel size otherwise, both against the same limit.
    return points > 0 ? points <= TaillePoliceMax : pixels > 0 && pixels <= TaillePoliceMax;
}

StatutControle PointeurSouris::metNumero(QWidget* surface, const QVariant& valeur)
{
    qint16 numero = 0;
    if (!versEntier16(valeur, numero))
        return StatutControle::TypeIncorrect;
    // Any number is kept as given; one that names no pointer shows the default.
    const auto forme = formePointeur(numero);
    m_numero = numero;
    // Number 99 asks for the control's own icon; as long as there is none, it falls through to the
    // default pointer.
    if (forme)
        surface->setCursor(*forme);
    else if (numero == 99 && !m_icone.isNull())
        surface->setCursor(QCursor(m_icone));
    else
        surface->unsetCursor();
    return StatutControle::Ok;
}

StatutControle PointeurSouris::metIcone(QWidget* surface, const QVariant& valeur)
{
    // A wrong type keeps the previous icon. Clearing the icon while the number is 99 brings the
    // default pointer back.
    if (!versImage(valeur, m_icone))
        return StatutControle::TypeIncorrect;
    // The icon shows at once while the pointer is the control's own.
    if (m_numero == 99)
        metNumero(surface, m_numero);
    return StatutControle::Ok;
}

// The buttons come from the caller because, on a release, the event's own buttons() no longer
// contains the one let go. The order is buttons, keys, x, y.
QVariantList argumentsSouris(const QMouseEvent* e, Qt::MouseButtons boutons, const QPointF& position)
{
    return {QVariant(codeBoutons(boutons)), QVariant(codeTouches(e->modifiers())),
            QVariant(float(position.x())), QVariant(float(position.y()))};
}

QFont policeTitre()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

QLabel* etiquetteTitre(QWidget* parent, const QString& nom, const QString& texte, const QRect& place)
{
    // The parent owns the label. Qt keeps a child added to an already visible parent hidden until
    // it is shown.
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setFont(policeTitre());
    return l;
}

} // namespace OutilsControles

// --- The four entry points ---

using OutilsControles::ClasseInscrite;

extern "C" {

Q_DECL_EXPORT qint32 DllRegisterServer(const char* fichierEnregistrement, const char* cheminBibliotheque)
{
    if (!fichierEnregistrement || !cheminBibliotheque)
        return qint32(StatutControle::ValeurRefusee);
    const QString fichier = QString::fromUtf8(fichierEnregistrement);
    const QString chemin = OutilsControles::cheminInscrit(fichier, QString::fromUtf8(cheminBibliotheque));
    for (const ClasseInscrite& c : OutilsControles::classesBibliotheque()) {
        // Stops at the first class that cannot be written; the entries written before it stay in
        // the file.
        const StatutControle s =
            FichierControles::ecrit(fichier, {QLatin1String(c.progId), QLatin1String(c.idClasse), chemin});
        if (s != StatutControle::Ok)
            return qint32(s);
    }
    return qint32(StatutControle::Ok);
}

Q_DECL_EXPORT qint32 DllUnregisterServer(const char* fichierEnregistrement)
{
    if (!fichierEnregistrement)
        return qint32(StatutControle::ValeurRefusee);
    const QString fichier = QString::fromUtf8(fichierEnregistrement);
    for (const ClasseInscrite& c : OutilsControles::classesBibliotheque()) {
        // Stops at the first failure as well, with the earlier entries already removed.
        const StatutControle s = FichierControles::retire(fichier, QLatin1String(c.progId));
        if (s != StatutControle::Ok)
            return qint32(s);
    }
    return qint32(StatutControle::Ok);
}

Q_DECL_EXPORT qint32 DllGetClassObject(const char* idClasse, FabriqueControle** fabrique)
{
    // Without a place for the answer nothing can be returned. Past this test the answer is set to
    // null first, so an unknown class never leaves an old pointer behind.
    if (!fabrique)
        return qint32(StatutControle::Echec);
    *fabrique = nullptr;
    if (!idClasse)
        return qint32(StatutControle::ClasseInconnue);
    const QString id = QString::fromUtf8(idClasse);
    for (const ClasseInscrite& c : OutilsControles::classesBibliotheque()) {
        // Class identifiers are compared without regard to letter case. The factory is handed over
        // as listed; none is created here.
        if (id.compare(QLatin1String(c.idClasse), Qt::CaseInsensitive) == 0) {
            *fabrique = c.fabrique;
            return qint32(StatutControle::Ok);
        }
    }
    return qint32(StatutControle::ClasseInconnue);
}

Q_DECL_EXPORT qint32 DllCanUnloadNow()
{
    // Echec here means that instances are still alive and the library has to stay loaded, not that
    // the call went wrong.
    return qint32(OutilsControles::instancesVivantesBibliotheque() == 0 ? StatutControle::Ok
                                                                        : StatutControle::Echec);
}
}
