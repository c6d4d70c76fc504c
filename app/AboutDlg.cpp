#include "AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Pictures.h"

namespace kelvara::app {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Kelvara"));
    auto* icon = new QLabel(this);
    icon->setPixmap(Icon(QStringLiteral("kelvara")).pixmap(48, 48));
    auto* version = new QLabel(QStringLiteral("Kelvara Version 3.0"), this);
    auto* detail = new QLabel(QStringLiteral("Reinforced-concrete beam design to ACI 318-11\nBuild %1")
                                  .arg(QStringLiteral(KELVARA_VERSION)),
                              this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(detail);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

}  // namespace kelvara::app
