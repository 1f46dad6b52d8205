/* The few fontconfig calls the game makes, for the web flavour, where a page has no system fonts to
 * ask about. FcInit fails, so the game goes on with the font files its data ships. */
#ifndef BOLTBOX_WEB_FONTCONFIG_H
#define BOLTBOX_WEB_FONTCONFIG_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char FcChar8;
typedef int FcBool;
typedef struct _FcPattern FcPattern;
typedef struct _FcConfig FcConfig;
typedef enum { FcMatchPattern, FcMatchFont, FcMatchScan } FcMatchKind;
typedef enum { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId, FcResultOutOfMemory } FcResult;

#define FC_FAMILY "family"
#define FC_FILE "file"

FcBool FcInit(void);
FcPattern* FcNameParse(const FcChar8* name);
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* pattern);
FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result);
void FcPatternDestroy(FcPattern* pattern);
FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int n, FcChar8** value);

#ifdef __cplusplus
}
#endif

#endif
