// CKelvaraDoc: the project's life as a file. New, Open, Save, Save As, open
// by name (command line, recent files, a dropped file), Set Defaults and the
// question about unsaved changes. The project itself lives in CKelvaraApp;
// a file replaces it only when the whole file was read, and a save changes
// the path, the title and the recent files only when the file was written.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace kelvara::app {

class CKelvaraApp;

class CKelvaraDoc final : public QObject {
    Q_OBJECT

public:
    CKelvaraDoc(CKelvaraApp& app, QWidget* window);

    enum class Question { YesNo, YesNoCancel };
    // Asks "Do you want to save the changes to the current project?" when the
    // project has unsaved changes. True when the command may go on: nothing
    // to save, No, or Yes and the project was written. Cancel, or Yes that
    // wrote nothing (a cancelled dialog, a failed write), stops the command.
    bool MayDiscardChanges(Question question);

    // Writes the project. Without allowDefaultsName, a path that names the
    // defaults file is not overwritten: an unchanged project is not written
    // at all, a changed one asks for a file name. True when a file was
    // written.
    bool SaveProject(const std::filesystem::path& path, bool allowDefaultsName);

    // Start-up: the file named on the command line, else the defaults file.
    void StartUp(const std::optional<std::filesystem::path>& commandLineFile);

    // Opens a project by its path after the unsaved-changes question. A
    // refused file leaves everything as it was (and leaves the recent list
    // when it came from there). True when the project was replaced.
    bool OpenByName(const std::filesystem::path& path);

    void New();
    void Open();
    void Save();
    void SaveAs();
    void SetDefaults();

    QString Title() const;

signals:
    // The project in memory was replaced or written: title, flags and
    // command states may have changed.
    void DocumentChanged();

private:
    bool WriteTo(const std::filesystem::path& path);
    bool ReadFrom(const std::filesystem::path& path);
    bool SaveUnderNewName();
    void AddRecent(const std::filesystem::path& path);

    CKelvaraApp& app_;
    QWidget* window_;
};

}  // namespace kelvara::app
