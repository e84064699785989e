#pragma once

// The radio group of figure kinds, with the selection, keys and layout of the original window.

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace kestrin {

// A titled group of radio items in one column with one item always selected. Click is raised
// only when the user selects another item (mouse, or the arrow keys, which move the selection
// around the group); Tab reaches only the selected item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent);

    int ItemIndex() const { return itemIndex_; }
    QRadioButton& Item(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    int ItemCount() const { return static_cast<int>(items_.size()); }

  signals:
    void Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Select(int index);
    void LayOutItems();

    std::vector<QRadioButton*> items_;
    int itemIndex_ = 0;
};

}  // namespace kestrin
