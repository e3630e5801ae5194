#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QMenu;
class QWidget;

namespace zq::sales {
struct TOtsiRDokServices;
struct TRDokWindowServices;
class TfmOtsiRDokList;
} // namespace zq::sales

namespace zq::warehouse::shell {

class TMainLaduWindow;
class TLaodokumentCommands;

// The cash documents under "Dokumendid" › "Kassadokument": "Uus" by the
// company's cash types, new documents (from nothing or from a base stock
// document), opening a version by its id (the window that shows it already,
// or a new one) and "Ava", the one cash-document search. The cash windows
// open stock documents through the stock-document commands. What is made
// for a company goes with it (releaseRDok).
class TKassadokumentCommands {
public:
    TKassadokumentCommands(TMainLaduWindow& main, TLaodokumentCommands& laodokumendid);
    ~TKassadokumentCommands();
    TKassadokumentCommands(const TKassadokumentCommands&) = delete;
    TKassadokumentCommands& operator=(const TKassadokumentCommands&) = delete;

    // "Kassadokument" with its "Uus" and "Ava" under "Dokumendid".
    void addKassadokumentCommands(QMenu* dokumendid);
    // The bar goes: its "Uus" menu with it.
    void forgetMenu() { m_newRDokMenu = nullptr; }
    // Fills "Uus" by the menu groups of the company's cash types.
    void fillNewRDokMenu();
    QMenu* NewRDokMenu() const { return m_newRDokMenu; }

    // A new cash document of the type at the index of the cash set; with a
    // base stock-document window its partner, currency, amount and
    // references are copied (counter: without the reference number).
    void NewRDok(int typeIndex, QWidget* baseWindow = nullptr, bool counter = false);
    QWidget* OpenRDok(int headId, int versioon = 0);
    QWidget* FindRDokWindow(int headId, int versioon, bool bringToFront);
    QWidget* CreateRDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                 const QString& tehLiikKood);
    // The search list's opening of a found version.
    QWidget* OpenRDokWindow(int headId, int versioon, const QString& tehLiikKood, const QString& dokTyypKood);
    // The document of the class (1 cash, 2 stock) in its window; null for
    // any other class.
    QWidget* OpenDokByClass(int id, int dokKlass);
    // "Ava": the one cash-document search.
    void Ava1Click();
    zq::sales::TfmOtsiRDokList* RDokSearchWindow() const;
    // The search and the windows' services go with the company.
    void releaseRDok();

private:
    // What the cash windows and the search ask back.
    class Host;
    zq::sales::TRDokWindowServices& rdokServices();

    TMainLaduWindow& m_main;
    TLaodokumentCommands& m_laodokumendid;
    QMenu* m_newRDokMenu = nullptr;
    // Kept for every company: it holds nothing of one.
    std::unique_ptr<Host> m_host;
    // Made for the open company's document types; dropped with them.
    std::unique_ptr<zq::sales::TRDokWindowServices> m_rdokServices;
    std::unique_ptr<zq::sales::TOtsiRDokServices> m_otsiRDokServices;
    QPointer<zq::sales::TfmOtsiRDokList> m_rdokSearch;
};

} // namespace zq::warehouse::shell
