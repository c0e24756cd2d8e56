// A stand-in for the print service's library that lacks one function the program calls
// (cupsGetDestMediaBySize), as an older library would; none of these is ever called.
extern "C" {
void cupsSetPasswordCB2() {}
void cupsGetDests2() {}
void cupsGetDefault2() {}
void cupsFreeDests() {}
void cupsGetNamedDest() {}
void cupsGetOption() {}
void cupsCopyDestInfo() {}
void cupsFreeDestInfo() {}
void cupsFindDestDefault() {}
void cupsFindDestSupported() {}
void pwgMediaForPWG() {}
void pwgMediaForLegacy() {}
void pwgMediaForPPD() {}
void cupsPrintFile2() {}
void cupsLastError() {}
void cupsLastErrorString() {}
void cupsDoRequest() {}
void ippNewRequest() {}
void ippAddString() {}
void ippAddStrings() {}
void ippFindAttribute() {}
void ippGetCollection() {}
void ippGetCount() {}
void cupsGetPPD3() {}
void ppdOpenFile() {}
void ppdFindOption() {}
void ppdClose() {}
void ippGetInteger() {}
void ippGetString() {}
void ippDelete() {}
}
