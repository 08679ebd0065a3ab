// TSysMemWin: the free-memory window, shown modally by Ctrl+S or Ctrl+F4.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
struct TMemoryStatus;

class TSysMemWin : public QDialog {
    Q_OBJECT
public:
    explicit TSysMemWin(QWidget* parent = nullptr);

    // Reads the figures afresh and writes them into the rows.
    void FormShow();
    void ShowStatus(const TMemoryStatus& status);
    // The text of a row's value, for tests: 0-4 the system rows, 5-6 the program rows.
    std::string Value(int row) const;

    static std::string FormatKb(std::int64_t kb);
    static std::string FormatPercent(int percent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FValues[7];
};
