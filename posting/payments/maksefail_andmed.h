#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

// A payment to add to the payment orders, as it is gathered from the rows of
// a debts report before it is written.
namespace zq::payments {

// One account part of a paid document's debt.
struct TMakseFailMakseRmtpDetAndmed {
    zq::Decimal DOK_SUMMA{0, 2}, DOK_VOLG{0, 2}, DOK_TASUDA{0, 2};
    QString KONTO_NR, KM_KOOD, RIIGI_KOOD;
    int LEPING_ID = 0;
    int PROJEKT_ID = 0;
    QString OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, DIM_FUNCTION_CODE;
};

// One paid document; an entry with Jata set is neither summed nor written.
struct TMakseFailMakseDetAndmed {
    int ARVE_ID = 0;
    zq::Decimal DOK_SUMMA{0, 2}, DOK_VOLG{0, 2}, DOK_TASUDA{0, 2};
    QDate DOK_KUUP, RES_KUUP;
    QString DOK_TYYP_KOOD, DOK_TEG_NR, DOK_SELGITUS, VIITENUMBER;
    int KANDE_HEAD_ID = 0;
    QString KONTO_NR, KONTO_NR_LIST;
    QList<TMakseFailMakseRmtpDetAndmed> RmtpDetailid;
    int LEPING_ID = 0;
    int L_DOK_HEAD_ID = 0;
    bool Jata = false;
};

// One payment: to a partner (PART_ID), an employee (I_K_ID) or another
// recipient (PART_NIMI, PART_PKONTO_NR). SUMMA, MAKSE_SELGITUS and
// MAKSETAHTAEG count only when there are no documents; the documents give
// them otherwise.
struct TMakseFailMakseAndmed {
    int PART_ID = 0;
    int PART_PKONTO_ID = 0; // 0: the partner's main account
    int I_K_ID = 0;
    zq::Decimal SUMMA{0, 2};
    QString VAL_KOOD;
    QString MAKSE_SELGITUS;
    QString VIITENUMBER;
    QDate VAARTUSPAEV; // also the key payments are merged by
    QDate MAKSETAHTAEG;
    int OMA_PKONTO_ID = 0; // 0: the own main account
    int LEPING_ID = 0;
    int ARVE_ID = 0;
    QString DOK_TEG_NR;
    int PART_PANK_ID = 0;
    QString PART_NIMI;
    QString PART_PKONTO_NR;
    QList<TMakseFailMakseDetAndmed> Detailid;
};

} // namespace zq::payments
