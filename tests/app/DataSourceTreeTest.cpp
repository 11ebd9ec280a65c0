// The main window's data-source tree: roots with words and counts, nodes by display name, and
// the context menu's items by node, which add and delete variables in the active document.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "data/ui/DataSourceTree.h"
#include "data/VariableKind.h"
#include "data/VariableTables.h"
#include "document/ui/ChildForm.h"

namespace stikora {
namespace {

// The fixture runs against a real main window with one new label in it. The language index is read
// while the fixture is constructed, before SetUp changes it, so that TearDown can put it back.
class DataSourceTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageIndex(99);  // no file: the built-in words
    window.show();
    child = window.NewLabel();
    // Handles the queued events first, so that the tests start from a settled window.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The window is a member and is destroyed after TearDown, so no label may still count as
    // modified by then.
    for (TChildForm* c : window.Children()) c->Document().SetModified(false);
    SetLanguageIndex(language);
  }
  // Gives the root's text followed by its children's texts in tree order, so one comparison checks
  // caption, count and order, as in {"Date(1)", "Date1"}.
  QStringList Texts(int position) {
    QTreeWidgetItem* root = window.DataTree()->Root(position);
    QStringList texts{root->text(0)};
    for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
    return texts;
  }

  int language = LanguageIndex();
  TFormMain window;
  TChildForm* child = nullptr;
};

TEST_F(DataSourceTreeTest, MenuAddsAndDeletesVariablesOfTheActiveDocument) {
  TDataSourceTree* tree = window.DataTree();
  ASSERT_EQ(tree->topLevelItemCount(), 5);
  EXPECT_EQ(Texts(0), QStringList{"database variable(0)"});
  EXPECT_EQ(Texts(3), QStringList{"Counter(0)"});

  // Choose() takes the node and the menu item directly, so no popup menu has to be opened and
  // driven.
  tree->Choose(tree->Root(3), TDataSourceTree::miAdd);
  tree->Choose(tree->Root(3), TDataSourceTree::miAdd);
  tree->Choose(tree->Root(1), TDataSourceTree::miAdd);
  EXPECT_EQ(child->Document().Variables().Count(vkCounter), 2);
  EXPECT_EQ(Texts(3), (QStringList{"Counter(2)", "Counter1", "Counter2"}));
  EXPECT_EQ(Texts(1), (QStringList{"Date(1)", "Date1"}));
  EXPECT_TRUE(child->Document().Modified());

  // Deleting Counter1 does not renumber the rest: the count falls from 2 to 1, and place 1 of the
  // table now holds the variable still named Counter2.
  tree->Choose(tree->Root(3)->child(0), TDataSourceTree::miDelete);
  EXPECT_EQ(Texts(3), (QStringList{"Counter(1)", "Counter2"}));
  EXPECT_EQ(child->Document().Variables().NameOf(vkCounter, 1), QStringLiteral("Counter2"));

  // An item the node does not offer does nothing.
  tree->Choose(tree->Root(1), TDataSourceTree::miDelete);
  EXPECT_EQ(Texts(1), (QStringList{"Date(1)", "Date1"}));
}

TEST_F(DataSourceTreeTest, FollowsTheActiveDocument) {
  TDataSourceTree* tree = window.DataTree();
  tree->Choose(tree->Root(4), TDataSourceTree::miAdd);
  TChildForm* second = window.NewLabel();
  QCoreApplication::processEvents();
  ASSERT_EQ(window.ActiveChild(), second);
  // The second label has variables of its own, so the count is 0 although the first label holds a
  // formula.
  EXPECT_EQ(Texts(4), QStringList{"Formula(0)"});
  // subWindowList() is in creation order by default, so first() is the label made in SetUp.
  window.MdiArea()->setActiveSubWindow(window.MdiArea()->subWindowList().first());
  QCoreApplication::processEvents();
  EXPECT_EQ(Texts(4), (QStringList{"Formula(1)", "Formula1"}));
  for (TChildForm* c : window.Children()) c->Document().SetModified(false);
  window.MdiArea()->closeAllSubWindows();
  QCoreApplication::processEvents();
  // With no label left, the tree keeps its roots but drops the counts of the closed document.
  EXPECT_EQ(Texts(4), QStringList{"Formula(0)"});
}

TEST(DataSourceTreeMenu, OffersItemsByNode) {
  TDataSourceTree tree;
  TVariableTables tables;
  tables.AddVariable(vkDate);
  // The field is put straight into the tables; Rebuild() needs neither a document nor a main
  // window.
  tables.DatabaseFields.resize(1);
  tables.DatabaseFields[0].FieldName = QStringLiteral("Price");
  tree.Rebuild(&tables);
  using T = TDataSourceTree;
  EXPECT_EQ(T::MenuItemsFor(tree.Root(0)), T::miEditQuery);
  EXPECT_EQ(T::MenuItemsFor(tree.Root(0)->child(0)), T::miProperties) << "fields go with the data source";
  EXPECT_EQ(tree.Root(0)->child(0)->text(0), QStringLiteral("Price"));
  EXPECT_EQ(T::MenuItemsFor(tree.Root(2)), T::miAdd);
  // The items are bit flags, and comparing the whole value also fails when a node offers one item
  // too many.
  EXPECT_EQ(T::MenuItemsFor(tree.Root(1)->child(0)), T::miProperties | T::miDelete);
}

}  // namespace
}  // namespace stikora
