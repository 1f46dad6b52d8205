/* fontconfig for a page: there is no font configuration to load and no font ever matches. */
#include <fontconfig/fontconfig.h>

#include <stddef.h>

FcBool FcInit(void) { return 0; }
FcPattern* FcNameParse(const FcChar8* name) { (void)name; return NULL; }
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
  (void)config; (void)pattern; (void)kind;
  return 0;
}
void FcDefaultSubstitute(FcPattern* pattern) { (void)pattern; }
FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
  (void)config; (void)pattern;
  if (result) *result = FcResultNoMatch;
  return NULL;
}
void FcPatternDestroy(FcPattern* pattern) { (void)pattern; }
FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int n, FcChar8** value) {
  (void)pattern; (void)object; (void)n;
  if (value) *value = NULL;
  return FcResultNoMatch;
}
