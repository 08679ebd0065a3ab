// TSysMemWin: the rows of the free-memory window and their formatting.
#include "ui/dialogs/sysmem_win.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/memory_status.h"
#include "ui/window/texts.h"

// Seven value labels: FValues[0..4] are the system rows (load, total and available physical
// memory, total and free swap), and FValues[5..6] are the program rows (reserved and heap).
// makeFrame fills FValues[first .. first+count-1]. SetFixedSize keeps the window at the size of
// its contents.
TSysMemWin::TSysMemWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("SysMemWin");
    setWindowTitle(QString::fromUtf8(UiTexts::MemCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto makeFrame = [&](const QString& title, const char* const* labels, int first, int count) {
        auto* frame = new QGroupBox(title, this);
        auto* form = new QFormLayout(frame);
        form->setLabelAlignment(Qt::AlignLeft);
        for (int i = 0; i < count; ++i) {
            FValues[first + i] = new QLabel(frame);
            FValues[first + i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FValues[first + i]->setMinimumWidth(110);
            form->addRow(QString::fromUtf8(labels[i]), FValues[first + i]);
        }
        layout->addWidget(frame);
    };
    static const char* const systemRows[5] = {UiTexts::MemLoad, UiTexts::MemTotalPhys,
                                              UiTexts::MemAvailPhys, UiTexts::MemTotalSwap,
                                              UiTexts::MemFreeSwap};
    static const char* const programRows[2] = {UiTexts::MemReserved, UiTexts::MemHeap};
    makeFrame(QString::fromUtf8(UiTexts::MemSystemFrame), systemRows, 0, 5);
    // The program frame's title is the application title, padded with one blank on each side.
    makeFrame(QStringLiteral(" ") + QString::fromUtf8(UiTexts::AppTitle) + QStringLiteral(" "),
              programRows, 5, 2);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QString::fromUtf8(UiTexts::MemClose), this);
    close->setObjectName("CloseBtn");
    close->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// A negative size means unknown and gets the unknown text. Other sizes are clamped to 2147483647
// KB before they pass as int to MemSizeFormat: 8388608 stays 8388608, and 3000000000 is shown as
// 2147483647.
std::string TSysMemWin::FormatKb(std::int64_t kb) {
    if (kb < 0) return UiTexts::MemUnknown;
    char buffer[64];
    // The window writes sizes as int, as it always has; 2 TB is far away.
    const int value = static_cast<int>(std::min<std::int64_t>(kb, INT32_MAX));
    std::snprintf(buffer, sizeof buffer, UiTexts::MemSizeFormat, value);
    return buffer;
}

// A negative percentage means unknown, as in FormatKb.
std::string TSysMemWin::FormatPercent(int percent) {
    if (percent < 0) return UiTexts::MemUnknown;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, UiTexts::MemPercentFormat, percent);
    return buffer;
}

// The order must match the rows built in the constructor: index 0 is the load and index 6 the
// heap.
void TSysMemWin::ShowStatus(const TMemoryStatus& status) {
    const std::string values[7] = {FormatPercent(status.LoadPercent),
                                   FormatKb(status.TotalPhys),
                                   FormatKb(status.AvailPhys),
                                   FormatKb(status.TotalSwap),
                                   FormatKb(status.FreeSwap),
                                   FormatKb(status.Reserved),
                                   FormatKb(status.Heap)};
    for (int i = 0; i < 7; ++i)
        FValues[i]->setText(QString::fromStdString(values[i]));
}

void TSysMemWin::FormShow() {
    ShowStatus(ReadMemoryStatus());
}

// Returns the label text as shown, or an empty string for a row outside 0 to 6.
std::string TSysMemWin::Value(int row) const {
    if (row < 0 || row >= 7) return std::string();
    return FValues[row]->text().toStdString();
}

void TSysMemWin::showEvent(QShowEvent* event) {
    // The labels are filled before the base class shows the window. The window is then moved so
    // that its centre lies on the centre of the screen's available area; this step is skipped when
    // there is no screen.
    FormShow();
    QDialog::showEvent(event);
    // Centred on the screen.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - rect().center());
    }
}
