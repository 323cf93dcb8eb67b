// The Import document that turns a database holding the initial chart into
// the sample household: the earners' wages accounts, the earners, the
// properties with their ownership shares, ten financial years and each year's
// tax rates. The rates are those of the shipped Australian tax-rate file for
// the years it covers; every other year repeats the nearest covered year.
#pragma once

class TDataTreeNode;

// Adds the "Import" section to the (empty) root node.
void BuildHouseholdImport(TDataTreeNode *root);
