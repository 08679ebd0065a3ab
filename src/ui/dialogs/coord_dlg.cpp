// TCoordDlg: the coordinate-system dialog with its enabling rules.
#include "ui/dialogs/coord_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/commands/command_texts.h"

namespace {
// Shorthand that turns the UTF-8 texts into a QString.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
// Grid steps by spacing button id: id 0 gives 1, id 1 gives 2 and id 2 gives 5.
constexpr std::int32_t kSteps[3] = {1, 2, 5};
} // namespace

TCoordDlg::TCoordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("CoordDlg");
    setWindowTitle(Q(CommandTexts::CoordDlgCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* form = new QGroupBox(Q(CommandTexts::CoordDlgForm), this);
    auto* inForm = new QVBoxLayout(form);
    FVisible = new QCheckBox(Q(CommandTexts::CoordSysVisible), form);
    FVisible->setObjectName("CoordSysVisible");
    FMarkGrid = new QCheckBox(Q(CommandTexts::MarkGridPoints), form);
    FMarkGrid->setObjectName("MarkGridPoints");
    inForm->addWidget(FVisible);
    inForm->addWidget(FMarkGrid);
    layout->addWidget(form);

    FSpacing = new QGroupBox(Q(CommandTexts::GridSpacing), this);
    FSpacing->setObjectName("GridSpacing");
    auto* columns = new QHBoxLayout(FSpacing);
    FSpacingGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        FItems[i] = new QRadioButton(Q(CommandTexts::GridSpacingItems[i]), FSpacing);
        // The id links each button to kSteps[i], which GridStep reads back.
        FSpacingGroup->addButton(FItems[i], i);
        columns->addWidget(FItems[i]);
    }
    // The starting choice, kept until SetFrom selects another.
    FItems[0]->setChecked(true);
    layout->addWidget(FSpacing);

    FOkay = new QPushButton(Q(CommandTexts::ButtonOkay), this);
    FOkay->setObjectName("OkayBtn");
    FOkay->setDefault(true);
    FCancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), this);
    FCancel->setObjectName("CancelBtn");
    FCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOkay);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);

    // clicked fires only on user clicks, not on setChecked, so SetFrom calls UpdateEnabled itself.
    connect(FVisible, &QCheckBox::clicked, this, &TCoordDlg::CoordSysVisibleClick);
    connect(FMarkGrid, &QCheckBox::clicked, this, &TCoordDlg::MarkGridPointsClick);
    connect(FOkay, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCoordDlg::SetFrom(bool visible, std::int32_t gridStep) {
    FVisible->setChecked(visible);
    // Any positive step checks the grid box; 0 or a negative step clears it.
    FMarkGrid->setChecked(gridStep > 0);
    // A step not in kSteps, such as 3, checks no button and keeps the one checked before, while
    // grid points are still checked.
    for (int i = 0; i < 3; ++i)
        if (gridStep == kSteps[i]) FItems[i]->setChecked(true);
    UpdateEnabled();
}

bool TCoordDlg::Visible() const {
    return FVisible->isChecked();
}

std::int32_t TCoordDlg::GridStep() const {
    // Unchecked grid points give 0, whichever spacing button is checked.
    if (!FMarkGrid->isChecked()) return 0;
    const int item = FSpacingGroup->checkedId();
    // checkedId is −1 when no button is checked; the first step, 1, is then used.
    return kSteps[item < 0 ? 0 : item];
}

void TCoordDlg::UpdateEnabled() {
    // Disabling keeps the checks, so a system that is not shown still reports its grid step
    // through GridStep.
    FMarkGrid->setEnabled(FVisible->isChecked());
    FSpacing->setEnabled(FVisible->isChecked() && FMarkGrid->isChecked());
}

void TCoordDlg::CoordSysVisibleClick() {
    UpdateEnabled();
}

void TCoordDlg::MarkGridPointsClick() {
    UpdateEnabled();
}
