// The record edit/view dialog: the current record, fifteen fields to a page, in typed input lines.
#pragma once

// Shows the current record page by page; Next Page, Prev Page and Save Rec take the page's values
// into the record buffer, Save Rec on the last page also writes the record. Refuses with
// "Create a blank record first" when there is no current record.
void RecordDialog();
