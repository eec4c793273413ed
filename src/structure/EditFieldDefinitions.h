// The field-definition editor of the open table.
#pragma once

// Shows the table's fields page by page for editing; Save writes the new structure (the file is
// recreated with no records), leaving without saving leaves no table open and the file as it was.
// Refuses with "DataBase contains data, Edit is not possible" while the table holds records.
void EditFieldDefinitions();
