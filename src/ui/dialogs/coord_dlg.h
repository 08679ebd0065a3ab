// TCoordDlg: the dialog "Koordinatensystem ändern" (visibility, grid points, grid spacing).
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Shows and edits the form of the coordinate system. The dialog holds only the choice;
// the coordinate-system command reads it from the drawing and writes it back.
class TCoordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCoordDlg(QWidget* parent = nullptr);

    // Fills the fields from the coordinate system: shown or not, and its grid step in
    // centimetres (0 none; 1, 2 or 5 choose the spacing, another value leaves it as it was).
    void SetFrom(bool visible, std::int32_t gridStep);
    // What "Okay" asks for.
    bool Visible() const;
    // 0 without grid points, else 1, 2 or 5.
    std::int32_t GridStep() const;

    QCheckBox* CoordSysVisible() const { return FVisible; }
    QCheckBox* MarkGridPoints() const { return FMarkGrid; }
    QGroupBox* GridSpacing() const { return FSpacing; }
    QRadioButton* GridSpacingItem(int i) const { return FItems[i < 0 ? 0 : i > 2 ? 2 : i]; }
    QPushButton* OkayBtn() const { return FOkay; }
    QPushButton* CancelBtn() const { return FCancel; }

    // Keep the rule: grid points only for a shown system, a spacing only for grid points.
    void CoordSysVisibleClick();
    void MarkGridPointsClick();

private:
    void UpdateEnabled();

    QCheckBox* FVisible;
    QCheckBox* FMarkGrid;
    QGroupBox* FSpacing;
    QButtonGroup* FSpacingGroup;
    QRadioButton* FItems[3];
    QPushButton* FOkay;
    QPushButton* FCancel;
};
