#pragma once

#include <QWidget>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class QueryDataSet;
} // namespace zq::db
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The attachments page of a contract or project form ("Manused"): the
// links of the object to documents of the attachment store. "Lisa" chooses
// a document in the attachments list and links it, "Eemalda" removes the
// link (the document stays in the store).
class TManusedPage : public QWidget {
    Q_OBJECT
public:
    TManusedPage(zq::ui::TWindowServices& services, zq::db::QueryDataSet& links, QWidget* parent);

    // Links the document; the id and name are the chosen document's.
    void linkDocument(int documentId, const QString& documentName);
    void btLisaClick();
    void btEemaldaClick();

private:
    QTableView* dbgManused = nullptr;
    QPushButton* btLisaManus = nullptr;
    QPushButton* btEemaldaManus = nullptr;

    zq::ui::TWindowServices& m_services;
    zq::db::QueryDataSet& m_links;
    zq::db::DataSetModel* m_model = nullptr;
};

} // namespace zq::registers
