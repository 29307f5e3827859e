#pragma once
// The print jobs this test process has sent to CUPS. Printing to the PDF queue shows
// nothing in the window, so a test of a print command looks for its job on the queue.

// How many jobs of this process CUPS holds in any state, printed or not.
int PrintJobsSentHere();
