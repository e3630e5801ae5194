#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;

namespace zq::ui {
struct TFormDescEditorServices;
class TScreenFormsListener;
class TScreenFormChooser;
} // namespace zq::ui

namespace zq::warehouse::shell {

class TMainLaduWindow;

// "Süsteem" › "Tehinguliigid ja konteeringud": the one transaction-types
// window, and the editors its "Redigeeri" buttons open: the screen form of a
// cash or stock document type and the posting description here, the print
// form through the main window. A description saved into a database has the
// main window read its document types again.
class TTehinguliigidCommands {
public:
    explicit TTehinguliigidCommands(TMainLaduWindow& main);
    ~TTehinguliigidCommands();
    TTehinguliigidCommands(const TTehinguliigidCommands&) = delete;
    TTehinguliigidCommands& operator=(const TTehinguliigidCommands&) = delete;

    // A separator and "Tehinguliigid ja konteeringud".
    void addTehinguliigidCommand(QMenu* systeem);
    void TehinguliigidJaKonteeringud1Click();
    // The one transaction-types window, while it is open.
    QWidget* FirmaTehingudWindow() const { return m_firmaTehingud; }
    // The screen-form editor of the description (source 1 the central
    // store, any other the company store) for the document class (1 cash,
    // 2 stock documents); whether it opened.
    bool EditEkraaniVorm(int source, int vormId, int dokKlass);
    // The posting-description editor on the stored description KONT_ID:
    // source 1 the central store, any other the company store. A
    // description that cannot be loaded leaves no window.
    void EditKonteering(int source, int kontId);
    // What the screen-form editors use of the main window.
    zq::ui::TFormDescEditorServices& FormDescServices();

private:
    TMainLaduWindow& m_main;
    QPointer<QWidget> m_firmaTehingud;
    std::unique_ptr<zq::ui::TFormDescEditorServices> m_formDescServices;
    std::unique_ptr<zq::ui::TScreenFormsListener> m_screenFormsListener;
    std::unique_ptr<zq::ui::TScreenFormChooser> m_screenFormChooser;
};

} // namespace zq::warehouse::shell
