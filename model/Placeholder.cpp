// Returns 0 and reads no state, so repeated calls agree.
int cqsPlaceholder() { return 0; }
