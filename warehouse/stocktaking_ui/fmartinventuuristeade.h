#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace zq::stocktaking {

class TfmOtsiInvAktList;

// "Hoiatus": an item of a stock document is in an unfinished stocktaking
// of the document's warehouse. "Detailid..." opens the act search on that
// item and warehouse, only the unfinished acts.
class TfmArtInventuurisTeade : public QDialog {
    Q_OBJECT
public:
    // otsiInvAkt: the program's one act search list, made on its first use
    // and kept; showList shows it modally.
    using TOtsiInvAkt = std::function<TfmOtsiInvAktList*()>;
    using TShowList = std::function<void(TfmOtsiInvAktList& list)>;
    TfmArtInventuurisTeade(QWidget* owner, const QString& artNimi, int laduId, const QString& artKood,
                           TOtsiInvAkt otsiInvAkt, TShowList showList);
    ~TfmArtInventuurisTeade() override;

    void btDetailsClick();

private:
    QLabel* lblTeade = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btDetails = nullptr;

    QString m_artKood;
    int m_laduId = 0;
    TOtsiInvAkt m_otsiInvAkt;
    TShowList m_showList;
};

} // namespace zq::stocktaking
