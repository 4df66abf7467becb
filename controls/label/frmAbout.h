#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The label's about box: a fixed dialog closed by its OK button alone.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblDescription;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;

    // The library's version, as its about box shows it.
    static constexpr int VersionMajeure = 1;
    static constexpr int VersionMineure = 0;
    static constexpr int VersionRevision = 34;

    // The library's picture: a raised frame holding two lines of text.
    static QPixmap icone(int cote);

private:
    void Form_Load();
};
