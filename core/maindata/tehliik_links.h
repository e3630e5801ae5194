#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}

namespace zq::maindata {

// The transaction types linked to a description: kind 1 posting, 2 screen
// form, 3 print form; store 1 central, 2 company.

// How many transaction types other than skipCode link to the description;
// with a heading they are also listed (and question asked). -1: answered No
// or an unknown kind.
int FindLinkedTehLiigid(int kind, int id, const QString& skipCode, const QString& question,
                        const QString& heading, zq::db::Transaction& tr, int store = 1);
// Lists the types linked to the central description oldId and, when the
// user agrees, links them to the company's newId. False: answered No.
bool AskRelinkTehLiigid(int kind, int oldId, zq::db::Transaction& tr, int newId, const QString& name);
// Links the types (but skipCode) from the central description oldId to the
// company's newId.
void RelinkTehLiigid(int kind, int oldId, const QString& skipCode, zq::db::Transaction& tr, int newId);

} // namespace zq::maindata
