// The certificate template saved while the machine goes down: a child saves
// one template over and over, and is killed at a random moment, many times.
// After each kill the template's text and its settings file must come from
// the same save (both old or both new), each file whole.
//
//     coupure_certificat ecrit DOSSIER     the child: saves save after save
//     coupure_certificat [COUPURES]        the test (110 kills unless told)
//
// Prints one line per outcome kind and ends with 0 only when no kill left
// the two files one save apart or a file broken.

#include "platform/FichierLignes.h"
#include "settings/ModelesCertificat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

const QString NomModele = QStringLiteral("Arret de travail");

// Save i: a text that names it, and a shift of i millimetres.
QString texte(qint64 i)
{
    return QStringLiteral("Certificat numero %1\r\nJe soussigne <DR> certifie avoir examine <N>.").arg(i);
}

int ecrivain(const QString& dossier)
{
    for (qint64 i = 1;; ++i) {
        QString erreur;
        if (!ModelesCertificat::enregistre(dossier, NomModele, texte(i), {static_cast<float>(i % 100000), 0},
                                           &erreur)) {
            std::fprintf(stderr, "%s\n", erreur.toUtf8().constData());
            return 1;
        }
        if (i == 1) {
            std::printf("pret\n");
            std::fflush(stdout);
        }
    }
}

// The save the text comes from; empty when the file is not one whole text.
std::optional<qint64> saveDuTexte(const QString& dossier)
{
    const auto lu = FichierLignes::litTout(dossier + QLatin1Char('/') + NomModele + QStringLiteral(".txt"));
    if (!lu)
        return std::nullopt;
    static const QRegularExpression motif(QStringLiteral("^Certificat numero (\\d+)\\r\\n"));
    const QRegularExpressionMatch m = motif.match(*lu);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 i = m.captured(1).toLongLong();
    if (*lu != texte(i) + QStringLiteral("\r\n"))
        return std::nullopt;
    return i;
}

std::optional<qint64> saveDuReglage(const QString& dossier)
{
    const QByteArray octets = [&] {
        QFile f(dossier + QLatin1Char('/') + NomModele + QStringLiteral(".cfg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // "i,0" and its line end, nothing else.
    static const QRegularExpression motif(QStringLiteral("^(\\d+),0\\r\\n$"));
    const QRegularExpressionMatch m = motif.match(QString::fromLatin1(octets));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

int essai(int coupures)
{
    const QString programme = QCoreApplication::applicationFilePath();
    int memes = 0, ecartes = 0, abimes = 0;
    QElapsedTimer montre;
    montre.start();
    for (int k = 0; k < coupures; ++k) {
        QTemporaryDir travail;
        const QString dossier = travail.filePath(QStringLiteral("Certificats"));
        QDir().mkpath(dossier);
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        enfant.start(programme, {QStringLiteral("ecrit"), dossier});
        if (!enfant.waitForStarted() || !enfant.waitForReadyRead(60000)) {
            std::fprintf(stderr, "l'enfant ne demarre pas\n");
            return 2;
        }
        // Somewhere inside the saves that follow.
        QThread::usleep(QRandomGenerator::global()->bounded(2000, 60000));
        enfant.kill();
        enfant.waitForFinished(60000);
        const auto t = saveDuTexte(dossier);
        const auto r = saveDuReglage(dossier);
        if (!t || !r)
            ++abimes;
        else if (*t % 100000 == *r)
            ++memes;
        else
            ++ecartes;
    }
    std::printf("coupures: %d\n", coupures);
    std::printf("meme enregistrement: %d\n", memes);
    std::printf("un enregistrement d'ecart: %d\n", ecartes);
    std::printf("fichier abime: %d\n", abimes);
    std::printf("duree: %.1f s\n", montre.elapsed() / 1000.0);
    return ecartes == 0 && abimes == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("ecrit"))
        return ecrivain(args.at(2));
    return essai(args.size() >= 2 ? args.at(1).toInt() : 110);
}
