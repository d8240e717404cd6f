// SPDX-License-Identifier: Apache-2.0
#pragma once
// The kinds of document a run produces, the captions of their table columns and
// what a run reports about the components it took from the design.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace korvet {

// The two document kinds a run produces (also the captions of the window's buttons).
inline const QString kKindPe = QStringLiteral("Перечень элементов");
inline const QString kKindSp = QStringLiteral("Спецификация");

// Captions of the document columns, as the first row of the workbook shows them.
inline const QString kCapZone = QStringLiteral("Зона");
inline const QString kCapRefDes = QStringLiteral("Поз.\nобозна-\nчение");
inline const QString kCapName = QStringLiteral("Наименование");
inline const QString kCapQuantity = QStringLiteral("Кол.");
inline const QString kCapNote = QStringLiteral("Примечание");
inline const QString kCapFormat = QStringLiteral("Формат");
inline const QString kCapPos = QStringLiteral("Поз.");
inline const QString kCapDesignation = QStringLiteral("Обозначение");
inline const QString kCapSpNote = QStringLiteral("Приме-\nчание");

// Section heading of the specification body made from the design.
inline const QString kSpSection = QStringLiteral("Прочие изделия");

// What a document body took from the design: a component goes into the
// documents only with its name (Title) filled in; the others are left out and
// the designer is told which.
struct BodyReport {
  bool read = false;    // the design was reached and its components walked
  int documented = 0;   // components written into the body
  QStringList leftOut;  // designators of the components without a Title, in editor order
  // Components the design itself keeps out of the documents, with the reason.
  QList<QPair<QString, QString>> excluded;
};

// The warning about a body's left-out components and an empty document; empty
// when there is nothing to say. Names at most 20 designators, then «и ещё N».
QString LeftOutWarning(const QString& kind, const BodyReport& report);

}  // namespace korvet
