/* The simulation engine library: six functions, called in this order by a
 * run: open, start, step (repeatedly), end, getMassBalErr, close. Every
 * function returns 0 on success and a positive error code otherwise. */
#ifndef NIMB5_H
#define NIMB5_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define NIMB5_API __attribute__((visibility("default")))
#else
#define NIMB5_API
#endif

NIMB5_API int nimb_open(const char* inputFile, const char* reportFile, const char* resultsFile);
NIMB5_API int nimb_start(int saveResults);
NIMB5_API int nimb_step(double* elapsedDays);
NIMB5_API int nimb_end(void);
NIMB5_API int nimb_getMassBalErr(float* runoffErr, float* flowErr, float* qualErr);
NIMB5_API int nimb_close(void);

#ifdef __cplusplus
}
#endif

#endif
