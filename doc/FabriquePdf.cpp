// Build tool: lays an HTML page out as an A4 PDF guide.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Laying out text needs Qt's fonts, which exist only once the application object does.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: FabriquePdf source.html guide.pdf\n");
        // Exit code 2 means wrong arguments, 1 a file that could not be read or written.
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));

    const QString sortie = QString::fromLocal8Bit(argv[2]);
    {
        // The inner block destroys the writer before the file's size is read below.
        QPdfWriter pdf(sortie);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Kelvora"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        document.print(&pdf);
    }
    // print returns no result, so the size is the test: QFile gives 0 for an empty file and for
    // one that does not exist.
    if (QFile(sortie).size() == 0) {
        std::fprintf(stderr, "nothing written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
