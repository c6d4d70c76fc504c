#include "AppTesting.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>

#include "app/QtText.h"

namespace kelvara::app::testing {

ProgramUnderTest::ProgramUnderTest() {
    for (const char* name : {"defaults.kvr", "Rebar.dat", "DefaultRebar.dat"}) {
        const QString source = QStringLiteral(KELVARA_SOURCE_DIR "/resources/") + QString::fromLatin1(name);
        QFile::copy(source, program_.filePath(QString::fromLatin1(name)));
    }
    session::ProgramFolders folders{ToPath(program_.path()), ToPath(data_.path())};
    session::SeedDataFolder(folders);
    app = std::make_unique<CKelvaraApp>(folders, Seams{&prompter, &files, &viewer, &printers});
    frame = std::make_unique<CMainFrame>(*app);
}

QString ProgramUnderTest::Example(const QString& name) const {
    const QString target = data_.filePath(name);
    QFile::copy(QStringLiteral(KELVARA_SOURCE_DIR "/examples/") + name, target);
    return target;
}

PrinterChoice ScriptedPrinters::ChoosePrinter(QWidget*) {
    ++asked;
    PrinterChoice choice;
    choice.outcome = outcome;
    if (outcome != PrinterChoice::Outcome::Chosen) return choice;
    choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choice.printer->setOutputFormat(QPrinter::PdfFormat);
    choice.printer->setOutputFileName(pdfPath);
    choice.printer->setResolution(dotsPerInch);
    choice.printer->setPageSize(QPageSize(QPageSize::Letter));
    return choice;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kelvara::app::testing
