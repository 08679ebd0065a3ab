// TSelectDlg: the selection dialog, one object out of several under the pointer, or one macro.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class TSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDlg(QWidget* parent = nullptr);

    // Object mode: the names of the candidates in candidate order ("" for an unnamed one).
    void FillObjects(const std::vector<std::string>& names);
    // Macro mode: the macros' names in list order.
    void FillMacros(const std::vector<std::string>& names);

    // The chosen entry after "Okay", -1 for none.
    int SelectedIndex = -1;

    QListWidget* ListBox1() const { return FList; }
    QPushButton* Button1() const { return FOkay; }
    QPushButton* Button2() const { return FCancel; }

    void FormActivate();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(const std::vector<std::string>& names);
    QListWidget* FList;
    QPushButton* FOkay;
    QPushButton* FCancel;
};
