#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace qv::ui {

// Every date box of the program: the short-date order ("dd/MM/yyyy", or the
// month first where the system writes it so), a calendar to pick from, and
// typed digits (day, month and year in the order shown) as well as the arrows.
QDateEdit* dateBox(QWidget* parent, const QString& name);

// A date box that may show no date: while it holds `blank` it reads empty, and
// the first digit typed starts a date (today's, with the typed section first).
QDateEdit* blankableDateBox(QWidget* parent, const QString& name, const QDate& blank);

} // namespace qv::ui
