#pragma once

#include "ui/framework/formdesceditorservices.h"

#include <QObject>

class QMenu;
class QMenuBar;
class QWidget;

namespace zq::ui {

class TfmDokFormDesc;

// Where "Salvesta nimega" writes.
enum class TFormDescTarget : int { File = 1, Company = 2, Central = 3 };

// The main menu "&Dokument" of the screen-form editors with a menu and its
// commands: "Salvesta" writes the description back where it came from,
// "Salvesta nimega" into a row of the company or the central database (chosen
// or added by the user) or a file. Only an administrator writes to the
// central database. After a database save the main window is told.
class TDokFormDescTPCommands : public QObject {
    Q_OBJECT
public:
    TDokFormDescTPCommands(TfmDokFormDesc& editor, TFormDescEditorServices& services);

    void Save(bool isAdmin);
    // target as TFormDescTarget's codes; any other raises.
    void SaveAs(int target, bool isAdmin);

private:
    QMenuBar* menuBar = nullptr;
    QMenu* mnuDokument = nullptr;
    QMenu* mnuSalvestaNimega = nullptr;

    bool isAdmin() const;
    void tellMainWindow();
    void buildMenu();

    TfmDokFormDesc& m_editor;
    TFormDescEditorServices& m_services;
};

} // namespace zq::ui
