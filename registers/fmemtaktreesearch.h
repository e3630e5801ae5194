#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zq::db {
class DataSet;
}

namespace zq::registers {

// "EMTAK klassifikaatorid": the central EMTAK classification as a tree,
// searched by a code prefix or a word of a class's name or of its
// ancestors' names. On OK the caller's code and name texts get the chosen
// class. The window filters the central dataset while it is open; the
// filter handler goes when it closes.
class TfmEmtakTreeSearch : public QDialog {
    Q_OBJECT
public:
    // code: where to start (a code or a search text); both get the choice on OK.
    TfmEmtakTreeSearch(QWidget* owner, zq::db::DataSet& dataSet, QString* code, QString* name);
    ~TfmEmtakTreeSearch() override;

    // The search: the upper-case text becomes the filter when it differs.
    void Search();
    // Takes the focused node; with none nothing happens.
    void btOkClick();
    bool ChoiceMade() const { return m_choiceMade; }
    QString Filter() const { return m_filter; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildLayout();
    void rebuildTree();
    bool acceptsRow(zq::db::DataSet& ds) const;
    void collectShownCodes();
    // The tree follows the dataset's cursor and the dataset the tree's.
    void treeCurrentChanged(QTreeWidgetItem* item);
    void datasetMoved();
    void showDetails();
    void focusCode(const QString& code);

    zq::db::DataSet& m_ds;
    QString* m_code;
    QString* m_name;
    QString m_startText;
    QString m_filter;
    bool m_choiceMade = false;
    bool m_shown = false;
    bool m_following = false;
    bool m_filterInstalled = false;
    QHash<QString, QTreeWidgetItem*> m_items;
    QSet<QString> m_shownCodes;
    QLineEdit* edOtsi = nullptr;
    QPushButton* btOtsi = nullptr;
    QPushButton* btPuhasta = nullptr;
    QTabWidget* pcPages = nullptr;
    QTreeWidget* tvEmtak = nullptr;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QPlainTextEdit* mmSelgitus = nullptr;
    QPlainTextEdit* mmValistused = nullptr;
    QPlainTextEdit* mmSisaldab = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btFirst = nullptr;
    QPushButton* btPrior = nullptr;
    QPushButton* btNext = nullptr;
    QPushButton* btLast = nullptr;
};

} // namespace zq::registers
