/*
 * A dialog with two labels, both built and filled during construction.
 */
#pragma once

#include <QDialog>

class QLabel;

// The button's about box.
class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

    QLabel* Lbl;
    QLabel* Label1;

private:
    void Form_Load();
};
