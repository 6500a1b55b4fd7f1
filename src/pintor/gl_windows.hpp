// Written by herramientas/cargador_gl.py; do not edit.
// OpenGL 3.3 core on Windows: 1.0 and 1.1 from opengl32, the rest loaded through SDL.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <SDL_opengl.h>

using Zv_glDrawRangeElements = void (APIENTRY*)(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void *indices);
extern Zv_glDrawRangeElements zv_glDrawRangeElements;
#define glDrawRangeElements zv_glDrawRangeElements
using Zv_glTexImage3D = void (APIENTRY*)(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border, GLenum format, GLenum type, const void *pixels);
extern Zv_glTexImage3D zv_glTexImage3D;
#define glTexImage3D zv_glTexImage3D
using Zv_glTexSubImage3D = void (APIENTRY*)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type, const void *pixels);
extern Zv_glTexSubImage3D zv_glTexSubImage3D;
#define glTexSubImage3D zv_glTexSubImage3D
using Zv_glCopyTexSubImage3D = void (APIENTRY*)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLint x, GLint y, GLsizei width, GLsizei height);
extern Zv_glCopyTexSubImage3D zv_glCopyTexSubImage3D;
#define glCopyTexSubImage3D zv_glCopyTexSubImage3D
using Zv_glActiveTexture = void (APIENTRY*)(GLenum texture);
extern Zv_glActiveTexture zv_glActiveTexture;
#define glActiveTexture zv_glActiveTexture
using Zv_glSampleCoverage = void (APIENTRY*)(GLfloat value, GLboolean invert);
extern Zv_glSampleCoverage zv_glSampleCoverage;
#define glSampleCoverage zv_glSampleCoverage
using Zv_glCompressedTexImage3D = void (APIENTRY*)(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexImage3D zv_glCompressedTexImage3D;
#define glCompressedTexImage3D zv_glCompressedTexImage3D
using Zv_glCompressedTexImage2D = void (APIENTRY*)(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexImage2D zv_glCompressedTexImage2D;
#define glCompressedTexImage2D zv_glCompressedTexImage2D
using Zv_glCompressedTexImage1D = void (APIENTRY*)(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLint border, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexImage1D zv_glCompressedTexImage1D;
#define glCompressedTexImage1D zv_glCompressedTexImage1D
using Zv_glCompressedTexSubImage3D = void (APIENTRY*)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexSubImage3D zv_glCompressedTexSubImage3D;
#define glCompressedTexSubImage3D zv_glCompressedTexSubImage3D
using Zv_glCompressedTexSubImage2D = void (APIENTRY*)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexSubImage2D zv_glCompressedTexSubImage2D;
#define glCompressedTexSubImage2D zv_glCompressedTexSubImage2D
using Zv_glCompressedTexSubImage1D = void (APIENTRY*)(GLenum target, GLint level, GLint xoffset, GLsizei width, GLenum format, GLsizei imageSize, const void *data);
extern Zv_glCompressedTexSubImage1D zv_glCompressedTexSubImage1D;
#define glCompressedTexSubImage1D zv_glCompressedTexSubImage1D
using Zv_glGetCompressedTexImage = void (APIENTRY*)(GLenum target, GLint level, void *img);
extern Zv_glGetCompressedTexImage zv_glGetCompressedTexImage;
#define glGetCompressedTexImage zv_glGetCompressedTexImage
using Zv_glClientActiveTexture = void (APIENTRY*)(GLenum texture);
extern Zv_glClientActiveTexture zv_glClientActiveTexture;
#define glClientActiveTexture zv_glClientActiveTexture
using Zv_glMultiTexCoord1d = void (APIENTRY*)(GLenum target, GLdouble s);
extern Zv_glMultiTexCoord1d zv_glMultiTexCoord1d;
#define glMultiTexCoord1d zv_glMultiTexCoord1d
using Zv_glMultiTexCoord1dv = void (APIENTRY*)(GLenum target, const GLdouble *v);
extern Zv_glMultiTexCoord1dv zv_glMultiTexCoord1dv;
#define glMultiTexCoord1dv zv_glMultiTexCoord1dv
using Zv_glMultiTexCoord1f = void (APIENTRY*)(GLenum target, GLfloat s);
extern Zv_glMultiTexCoord1f zv_glMultiTexCoord1f;
#define glMultiTexCoord1f zv_glMultiTexCoord1f
using Zv_glMultiTexCoord1fv = void (APIENTRY*)(GLenum target, const GLfloat *v);
extern Zv_glMultiTexCoord1fv zv_glMultiTexCoord1fv;
#define glMultiTexCoord1fv zv_glMultiTexCoord1fv
using Zv_glMultiTexCoord1i = void (APIENTRY*)(GLenum target, GLint s);
extern Zv_glMultiTexCoord1i zv_glMultiTexCoord1i;
#define glMultiTexCoord1i zv_glMultiTexCoord1i
using Zv_glMultiTexCoord1iv = void (APIENTRY*)(GLenum target, const GLint *v);
extern Zv_glMultiTexCoord1iv zv_glMultiTexCoord1iv;
#define glMultiTexCoord1iv zv_glMultiTexCoord1iv
using Zv_glMultiTexCoord1s = void (APIENTRY*)(GLenum target, GLshort s);
extern Zv_glMultiTexCoord1s zv_glMultiTexCoord1s;
#define glMultiTexCoord1s zv_glMultiTexCoord1s
using Zv_glMultiTexCoord1sv = void (APIENTRY*)(GLenum target, const GLshort *v);
extern Zv_glMultiTexCoord1sv zv_glMultiTexCoord1sv;
#define glMultiTexCoord1sv zv_glMultiTexCoord1sv
using Zv_glMultiTexCoord2d = void (APIENTRY*)(GLenum target, GLdouble s, GLdouble t);
extern Zv_glMultiTexCoord2d zv_glMultiTexCoord2d;
#define glMultiTexCoord2d zv_glMultiTexCoord2d
using Zv_glMultiTexCoord2dv = void (APIENTRY*)(GLenum target, const GLdouble *v);
extern Zv_glMultiTexCoord2dv zv_glMultiTexCoord2dv;
#define glMultiTexCoord2dv zv_glMultiTexCoord2dv
using Zv_glMultiTexCoord2f = void (APIENTRY*)(GLenum target, GLfloat s, GLfloat t);
extern Zv_glMultiTexCoord2f zv_glMultiTexCoord2f;
#define glMultiTexCoord2f zv_glMultiTexCoord2f
using Zv_glMultiTexCoord2fv = void (APIENTRY*)(GLenum target, const GLfloat *v);
extern Zv_glMultiTexCoord2fv zv_glMultiTexCoord2fv;
#define glMultiTexCoord2fv zv_glMultiTexCoord2fv
using Zv_glMultiTexCoord2i = void (APIENTRY*)(GLenum target, GLint s, GLint t);
extern Zv_glMultiTexCoord2i zv_glMultiTexCoord2i;
#define glMultiTexCoord2i zv_glMultiTexCoord2i
using Zv_glMultiTexCoord2iv = void (APIENTRY*)(GLenum target, const GLint *v);
extern Zv_glMultiTexCoord2iv zv_glMultiTexCoord2iv;
#define glMultiTexCoord2iv zv_glMultiTexCoord2iv
using Zv_glMultiTexCoord2s = void (APIENTRY*)(GLenum target, GLshort s, GLshort t);
extern Zv_glMultiTexCoord2s zv_glMultiTexCoord2s;
#define glMultiTexCoord2s zv_glMultiTexCoord2s
using Zv_glMultiTexCoord2sv = void (APIENTRY*)(GLenum target, const GLshort *v);
extern Zv_glMultiTexCoord2sv zv_glMultiTexCoord2sv;
#define glMultiTexCoord2sv zv_glMultiTexCoord2sv
using Zv_glMultiTexCoord3d = void (APIENTRY*)(GLenum target, GLdouble s, GLdouble t, GLdouble r);
extern Zv_glMultiTexCoord3d zv_glMultiTexCoord3d;
#define glMultiTexCoord3d zv_glMultiTexCoord3d
using Zv_glMultiTexCoord3dv = void (APIENTRY*)(GLenum target, const GLdouble *v);
extern Zv_glMultiTexCoord3dv zv_glMultiTexCoord3dv;
#define glMultiTexCoord3dv zv_glMultiTexCoord3dv
using Zv_glMultiTexCoord3f = void (APIENTRY*)(GLenum target, GLfloat s, GLfloat t, GLfloat r);
extern Zv_glMultiTexCoord3f zv_glMultiTexCoord3f;
#define glMultiTexCoord3f zv_glMultiTexCoord3f
using Zv_glMultiTexCoord3fv = void (APIENTRY*)(GLenum target, const GLfloat *v);
extern Zv_glMultiTexCoord3fv zv_glMultiTexCoord3fv;
#define glMultiTexCoord3fv zv_glMultiTexCoord3fv
using Zv_glMultiTexCoord3i = void (APIENTRY*)(GLenum target, GLint s, GLint t, GLint r);
extern Zv_glMultiTexCoord3i zv_glMultiTexCoord3i;
#define glMultiTexCoord3i zv_glMultiTexCoord3i
using Zv_glMultiTexCoord3iv = void (APIENTRY*)(GLenum target, const GLint *v);
extern Zv_glMultiTexCoord3iv zv_glMultiTexCoord3iv;
#define glMultiTexCoord3iv zv_glMultiTexCoord3iv
using Zv_glMultiTexCoord3s = void (APIENTRY*)(GLenum target, GLshort s, GLshort t, GLshort r);
extern Zv_glMultiTexCoord3s zv_glMultiTexCoord3s;
#define glMultiTexCoord3s zv_glMultiTexCoord3s
using Zv_glMultiTexCoord3sv = void (APIENTRY*)(GLenum target, const GLshort *v);
extern Zv_glMultiTexCoord3sv zv_glMultiTexCoord3sv;
#define glMultiTexCoord3sv zv_glMultiTexCoord3sv
using Zv_glMultiTexCoord4d = void (APIENTRY*)(GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q);
extern Zv_glMultiTexCoord4d zv_glMultiTexCoord4d;
#define glMultiTexCoord4d zv_glMultiTexCoord4d
using Zv_glMultiTexCoord4dv = void (APIENTRY*)(GLenum target, const GLdouble *v);
extern Zv_glMultiTexCoord4dv zv_glMultiTexCoord4dv;
#define glMultiTexCoord4dv zv_glMultiTexCoord4dv
using Zv_glMultiTexCoord4f = void (APIENTRY*)(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
extern Zv_glMultiTexCoord4f zv_glMultiTexCoord4f;
#define glMultiTexCoord4f zv_glMultiTexCoord4f
using Zv_glMultiTexCoord4fv = void (APIENTRY*)(GLenum target, const GLfloat *v);
extern Zv_glMultiTexCoord4fv zv_glMultiTexCoord4fv;
#define glMultiTexCoord4fv zv_glMultiTexCoord4fv
using Zv_glMultiTexCoord4i = void (APIENTRY*)(GLenum target, GLint s, GLint t, GLint r, GLint q);
extern Zv_glMultiTexCoord4i zv_glMultiTexCoord4i;
#define glMultiTexCoord4i zv_glMultiTexCoord4i
using Zv_glMultiTexCoord4iv = void (APIENTRY*)(GLenum target, const GLint *v);
extern Zv_glMultiTexCoord4iv zv_glMultiTexCoord4iv;
#define glMultiTexCoord4iv zv_glMultiTexCoord4iv
using Zv_glMultiTexCoord4s = void (APIENTRY*)(GLenum target, GLshort s, GLshort t, GLshort r, GLshort q);
extern Zv_glMultiTexCoord4s zv_glMultiTexCoord4s;
#define glMultiTexCoord4s zv_glMultiTexCoord4s
using Zv_glMultiTexCoord4sv = void (APIENTRY*)(GLenum target, const GLshort *v);
extern Zv_glMultiTexCoord4sv zv_glMultiTexCoord4sv;
#define glMultiTexCoord4sv zv_glMultiTexCoord4sv
using Zv_glLoadTransposeMatrixf = void (APIENTRY*)(const GLfloat *m);
extern Zv_glLoadTransposeMatrixf zv_glLoadTransposeMatrixf;
#define glLoadTransposeMatrixf zv_glLoadTransposeMatrixf
using Zv_glLoadTransposeMatrixd = void (APIENTRY*)(const GLdouble *m);
extern Zv_glLoadTransposeMatrixd zv_glLoadTransposeMatrixd;
#define glLoadTransposeMatrixd zv_glLoadTransposeMatrixd
using Zv_glMultTransposeMatrixf = void (APIENTRY*)(const GLfloat *m);
extern Zv_glMultTransposeMatrixf zv_glMultTransposeMatrixf;
#define glMultTransposeMatrixf zv_glMultTransposeMatrixf
using Zv_glMultTransposeMatrixd = void (APIENTRY*)(const GLdouble *m);
extern Zv_glMultTransposeMatrixd zv_glMultTransposeMatrixd;
#define glMultTransposeMatrixd zv_glMultTransposeMatrixd
using Zv_glBlendFuncSeparate = void (APIENTRY*)(GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha);
extern Zv_glBlendFuncSeparate zv_glBlendFuncSeparate;
#define glBlendFuncSeparate zv_glBlendFuncSeparate
using Zv_glMultiDrawArrays = void (APIENTRY*)(GLenum mode, const GLint *first, const GLsizei *count, GLsizei drawcount);
extern Zv_glMultiDrawArrays zv_glMultiDrawArrays;
#define glMultiDrawArrays zv_glMultiDrawArrays
using Zv_glMultiDrawElements = void (APIENTRY*)(GLenum mode, const GLsizei *count, GLenum type, const void *const*indices, GLsizei drawcount);
extern Zv_glMultiDrawElements zv_glMultiDrawElements;
#define glMultiDrawElements zv_glMultiDrawElements
using Zv_glPointParameterf = void (APIENTRY*)(GLenum pname, GLfloat param);
extern Zv_glPointParameterf zv_glPointParameterf;
#define glPointParameterf zv_glPointParameterf
using Zv_glPointParameterfv = void (APIENTRY*)(GLenum pname, const GLfloat *params);
extern Zv_glPointParameterfv zv_glPointParameterfv;
#define glPointParameterfv zv_glPointParameterfv
using Zv_glPointParameteri = void (APIENTRY*)(GLenum pname, GLint param);
extern Zv_glPointParameteri zv_glPointParameteri;
#define glPointParameteri zv_glPointParameteri
using Zv_glPointParameteriv = void (APIENTRY*)(GLenum pname, const GLint *params);
extern Zv_glPointParameteriv zv_glPointParameteriv;
#define glPointParameteriv zv_glPointParameteriv
using Zv_glFogCoordf = void (APIENTRY*)(GLfloat coord);
extern Zv_glFogCoordf zv_glFogCoordf;
#define glFogCoordf zv_glFogCoordf
using Zv_glFogCoordfv = void (APIENTRY*)(const GLfloat *coord);
extern Zv_glFogCoordfv zv_glFogCoordfv;
#define glFogCoordfv zv_glFogCoordfv
using Zv_glFogCoordd = void (APIENTRY*)(GLdouble coord);
extern Zv_glFogCoordd zv_glFogCoordd;
#define glFogCoordd zv_glFogCoordd
using Zv_glFogCoorddv = void (APIENTRY*)(const GLdouble *coord);
extern Zv_glFogCoorddv zv_glFogCoorddv;
#define glFogCoorddv zv_glFogCoorddv
using Zv_glFogCoordPointer = void (APIENTRY*)(GLenum type, GLsizei stride, const void *pointer);
extern Zv_glFogCoordPointer zv_glFogCoordPointer;
#define glFogCoordPointer zv_glFogCoordPointer
using Zv_glSecondaryColor3b = void (APIENTRY*)(GLbyte red, GLbyte green, GLbyte blue);
extern Zv_glSecondaryColor3b zv_glSecondaryColor3b;
#define glSecondaryColor3b zv_glSecondaryColor3b
using Zv_glSecondaryColor3bv = void (APIENTRY*)(const GLbyte *v);
extern Zv_glSecondaryColor3bv zv_glSecondaryColor3bv;
#define glSecondaryColor3bv zv_glSecondaryColor3bv
using Zv_glSecondaryColor3d = void (APIENTRY*)(GLdouble red, GLdouble green, GLdouble blue);
extern Zv_glSecondaryColor3d zv_glSecondaryColor3d;
#define glSecondaryColor3d zv_glSecondaryColor3d
using Zv_glSecondaryColor3dv = void (APIENTRY*)(const GLdouble *v);
extern Zv_glSecondaryColor3dv zv_glSecondaryColor3dv;
#define glSecondaryColor3dv zv_glSecondaryColor3dv
using Zv_glSecondaryColor3f = void (APIENTRY*)(GLfloat red, GLfloat green, GLfloat blue);
extern Zv_glSecondaryColor3f zv_glSecondaryColor3f;
#define glSecondaryColor3f zv_glSecondaryColor3f
using Zv_glSecondaryColor3fv = void (APIENTRY*)(const GLfloat *v);
extern Zv_glSecondaryColor3fv zv_glSecondaryColor3fv;
#define glSecondaryColor3fv zv_glSecondaryColor3fv
using Zv_glSecondaryColor3i = void (APIENTRY*)(GLint red, GLint green, GLint blue);
extern Zv_glSecondaryColor3i zv_glSecondaryColor3i;
#define glSecondaryColor3i zv_glSecondaryColor3i
using Zv_glSecondaryColor3iv = void (APIENTRY*)(const GLint *v);
extern Zv_glSecondaryColor3iv zv_glSecondaryColor3iv;
#define glSecondaryColor3iv zv_glSecondaryColor3iv
using Zv_glSecondaryColor3s = void (APIENTRY*)(GLshort red, GLshort green, GLshort blue);
extern Zv_glSecondaryColor3s zv_glSecondaryColor3s;
#define glSecondaryColor3s zv_glSecondaryColor3s
using Zv_glSecondaryColor3sv = void (APIENTRY*)(const GLshort *v);
extern Zv_glSecondaryColor3sv zv_glSecondaryColor3sv;
#define glSecondaryColor3sv zv_glSecondaryColor3sv
using Zv_glSecondaryColor3ub = void (APIENTRY*)(GLubyte red, GLubyte green, GLubyte blue);
extern Zv_glSecondaryColor3ub zv_glSecondaryColor3ub;
#define glSecondaryColor3ub zv_glSecondaryColor3ub
using Zv_glSecondaryColor3ubv = void (APIENTRY*)(const GLubyte *v);
extern Zv_glSecondaryColor3ubv zv_glSecondaryColor3ubv;
#define glSecondaryColor3ubv zv_glSecondaryColor3ubv
using Zv_glSecondaryColor3ui = void (APIENTRY*)(GLuint red, GLuint green, GLuint blue);
extern Zv_glSecondaryColor3ui zv_glSecondaryColor3ui;
#define glSecondaryColor3ui zv_glSecondaryColor3ui
using Zv_glSecondaryColor3uiv = void (APIENTRY*)(const GLuint *v);
extern Zv_glSecondaryColor3uiv zv_glSecondaryColor3uiv;
#define glSecondaryColor3uiv zv_glSecondaryColor3uiv
using Zv_glSecondaryColor3us = void (APIENTRY*)(GLushort red, GLushort green, GLushort blue);
extern Zv_glSecondaryColor3us zv_glSecondaryColor3us;
#define glSecondaryColor3us zv_glSecondaryColor3us
using Zv_glSecondaryColor3usv = void (APIENTRY*)(const GLushort *v);
extern Zv_glSecondaryColor3usv zv_glSecondaryColor3usv;
#define glSecondaryColor3usv zv_glSecondaryColor3usv
using Zv_glSecondaryColorPointer = void (APIENTRY*)(GLint size, GLenum type, GLsizei stride, const void *pointer);
extern Zv_glSecondaryColorPointer zv_glSecondaryColorPointer;
#define glSecondaryColorPointer zv_glSecondaryColorPointer
using Zv_glWindowPos2d = void (APIENTRY*)(GLdouble x, GLdouble y);
extern Zv_glWindowPos2d zv_glWindowPos2d;
#define glWindowPos2d zv_glWindowPos2d
using Zv_glWindowPos2dv = void (APIENTRY*)(const GLdouble *v);
extern Zv_glWindowPos2dv zv_glWindowPos2dv;
#define glWindowPos2dv zv_glWindowPos2dv
using Zv_glWindowPos2f = void (APIENTRY*)(GLfloat x, GLfloat y);
extern Zv_glWindowPos2f zv_glWindowPos2f;
#define glWindowPos2f zv_glWindowPos2f
using Zv_glWindowPos2fv = void (APIENTRY*)(const GLfloat *v);
extern Zv_glWindowPos2fv zv_glWindowPos2fv;
#define glWindowPos2fv zv_glWindowPos2fv
using Zv_glWindowPos2i = void (APIENTRY*)(GLint x, GLint y);
extern Zv_glWindowPos2i zv_glWindowPos2i;
#define glWindowPos2i zv_glWindowPos2i
using Zv_glWindowPos2iv = void (APIENTRY*)(const GLint *v);
extern Zv_glWindowPos2iv zv_glWindowPos2iv;
#define glWindowPos2iv zv_glWindowPos2iv
using Zv_glWindowPos2s = void (APIENTRY*)(GLshort x, GLshort y);
extern Zv_glWindowPos2s zv_glWindowPos2s;
#define glWindowPos2s zv_glWindowPos2s
using Zv_glWindowPos2sv = void (APIENTRY*)(const GLshort *v);
extern Zv_glWindowPos2sv zv_glWindowPos2sv;
#define glWindowPos2sv zv_glWindowPos2sv
using Zv_glWindowPos3d = void (APIENTRY*)(GLdouble x, GLdouble y, GLdouble z);
extern Zv_glWindowPos3d zv_glWindowPos3d;
#define glWindowPos3d zv_glWindowPos3d
using Zv_glWindowPos3dv = void (APIENTRY*)(const GLdouble *v);
extern Zv_glWindowPos3dv zv_glWindowPos3dv;
#define glWindowPos3dv zv_glWindowPos3dv
using Zv_glWindowPos3f = void (APIENTRY*)(GLfloat x, GLfloat y, GLfloat z);
extern Zv_glWindowPos3f zv_glWindowPos3f;
#define glWindowPos3f zv_glWindowPos3f
using Zv_glWindowPos3fv = void (APIENTRY*)(const GLfloat *v);
extern Zv_glWindowPos3fv zv_glWindowPos3fv;
#define glWindowPos3fv zv_glWindowPos3fv
using Zv_glWindowPos3i = void (APIENTRY*)(GLint x, GLint y, GLint z);
extern Zv_glWindowPos3i zv_glWindowPos3i;
#define glWindowPos3i zv_glWindowPos3i
using Zv_glWindowPos3iv = void (APIENTRY*)(const GLint *v);
extern Zv_glWindowPos3iv zv_glWindowPos3iv;
#define glWindowPos3iv zv_glWindowPos3iv
using Zv_glWindowPos3s = void (APIENTRY*)(GLshort x, GLshort y, GLshort z);
extern Zv_glWindowPos3s zv_glWindowPos3s;
#define glWindowPos3s zv_glWindowPos3s
using Zv_glWindowPos3sv = void (APIENTRY*)(const GLshort *v);
extern Zv_glWindowPos3sv zv_glWindowPos3sv;
#define glWindowPos3sv zv_glWindowPos3sv
using Zv_glBlendColor = void (APIENTRY*)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
extern Zv_glBlendColor zv_glBlendColor;
#define glBlendColor zv_glBlendColor
using Zv_glBlendEquation = void (APIENTRY*)(GLenum mode);
extern Zv_glBlendEquation zv_glBlendEquation;
#define glBlendEquation zv_glBlendEquation
using Zv_glGenQueries = void (APIENTRY*)(GLsizei n, GLuint *ids);
extern Zv_glGenQueries zv_glGenQueries;
#define glGenQueries zv_glGenQueries
using Zv_glDeleteQueries = void (APIENTRY*)(GLsizei n, const GLuint *ids);
extern Zv_glDeleteQueries zv_glDeleteQueries;
#define glDeleteQueries zv_glDeleteQueries
using Zv_glIsQuery = GLboolean (APIENTRY*)(GLuint id);
extern Zv_glIsQuery zv_glIsQuery;
#define glIsQuery zv_glIsQuery
using Zv_glBeginQuery = void (APIENTRY*)(GLenum target, GLuint id);
extern Zv_glBeginQuery zv_glBeginQuery;
#define glBeginQuery zv_glBeginQuery
using Zv_glEndQuery = void (APIENTRY*)(GLenum target);
extern Zv_glEndQuery zv_glEndQuery;
#define glEndQuery zv_glEndQuery
using Zv_glGetQueryiv = void (APIENTRY*)(GLenum target, GLenum pname, GLint *params);
extern Zv_glGetQueryiv zv_glGetQueryiv;
#define glGetQueryiv zv_glGetQueryiv
using Zv_glGetQueryObjectiv = void (APIENTRY*)(GLuint id, GLenum pname, GLint *params);
extern Zv_glGetQueryObjectiv zv_glGetQueryObjectiv;
#define glGetQueryObjectiv zv_glGetQueryObjectiv
using Zv_glGetQueryObjectuiv = void (APIENTRY*)(GLuint id, GLenum pname, GLuint *params);
extern Zv_glGetQueryObjectuiv zv_glGetQueryObjectuiv;
#define glGetQueryObjectuiv zv_glGetQueryObjectuiv
using Zv_glBindBuffer = void (APIENTRY*)(GLenum target, GLuint buffer);
extern Zv_glBindBuffer zv_glBindBuffer;
#define glBindBuffer zv_glBindBuffer
using Zv_glDeleteBuffers = void (APIENTRY*)(GLsizei n, const GLuint *buffers);
extern Zv_glDeleteBuffers zv_glDeleteBuffers;
#define glDeleteBuffers zv_glDeleteBuffers
using Zv_glGenBuffers = void (APIENTRY*)(GLsizei n, GLuint *buffers);
extern Zv_glGenBuffers zv_glGenBuffers;
#define glGenBuffers zv_glGenBuffers
using Zv_glIsBuffer = GLboolean (APIENTRY*)(GLuint buffer);
extern Zv_glIsBuffer zv_glIsBuffer;
#define glIsBuffer zv_glIsBuffer
using Zv_glBufferData = void (APIENTRY*)(GLenum target, GLsizeiptr size, const void *data, GLenum usage);
extern Zv_glBufferData zv_glBufferData;
#define glBufferData zv_glBufferData
using Zv_glBufferSubData = void (APIENTRY*)(GLenum target, GLintptr offset, GLsizeiptr size, const void *data);
extern Zv_glBufferSubData zv_glBufferSubData;
#define glBufferSubData zv_glBufferSubData
using Zv_glGetBufferSubData = void (APIENTRY*)(GLenum target, GLintptr offset, GLsizeiptr size, void *data);
extern Zv_glGetBufferSubData zv_glGetBufferSubData;
#define glGetBufferSubData zv_glGetBufferSubData
using Zv_glMapBuffer = void * (APIENTRY*)(GLenum target, GLenum access);
extern Zv_glMapBuffer zv_glMapBuffer;
#define glMapBuffer zv_glMapBuffer
using Zv_glUnmapBuffer = GLboolean (APIENTRY*)(GLenum target);
extern Zv_glUnmapBuffer zv_glUnmapBuffer;
#define glUnmapBuffer zv_glUnmapBuffer
using Zv_glGetBufferParameteriv = void (APIENTRY*)(GLenum target, GLenum pname, GLint *params);
extern Zv_glGetBufferParameteriv zv_glGetBufferParameteriv;
#define glGetBufferParameteriv zv_glGetBufferParameteriv
using Zv_glGetBufferPointerv = void (APIENTRY*)(GLenum target, GLenum pname, void **params);
extern Zv_glGetBufferPointerv zv_glGetBufferPointerv;
#define glGetBufferPointerv zv_glGetBufferPointerv
using Zv_glBlendEquationSeparate = void (APIENTRY*)(GLenum modeRGB, GLenum modeAlpha);
extern Zv_glBlendEquationSeparate zv_glBlendEquationSeparate;
#define glBlendEquationSeparate zv_glBlendEquationSeparate
using Zv_glDrawBuffers = void (APIENTRY*)(GLsizei n, const GLenum *bufs);
extern Zv_glDrawBuffers zv_glDrawBuffers;
#define glDrawBuffers zv_glDrawBuffers
using Zv_glStencilOpSeparate = void (APIENTRY*)(GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass);
extern Zv_glStencilOpSeparate zv_glStencilOpSeparate;
#define glStencilOpSeparate zv_glStencilOpSeparate
using Zv_glStencilFuncSeparate = void (APIENTRY*)(GLenum face, GLenum func, GLint ref, GLuint mask);
extern Zv_glStencilFuncSeparate zv_glStencilFuncSeparate;
#define glStencilFuncSeparate zv_glStencilFuncSeparate
using Zv_glStencilMaskSeparate = void (APIENTRY*)(GLenum face, GLuint mask);
extern Zv_glStencilMaskSeparate zv_glStencilMaskSeparate;
#define glStencilMaskSeparate zv_glStencilMaskSeparate
using Zv_glAttachShader = void (APIENTRY*)(GLuint program, GLuint shader);
extern Zv_glAttachShader zv_glAttachShader;
#define glAttachShader zv_glAttachShader
using Zv_glBindAttribLocation = void (APIENTRY*)(GLuint program, GLuint index, const GLchar *name);
extern Zv_glBindAttribLocation zv_glBindAttribLocation;
#define glBindAttribLocation zv_glBindAttribLocation
using Zv_glCompileShader = void (APIENTRY*)(GLuint shader);
extern Zv_glCompileShader zv_glCompileShader;
#define glCompileShader zv_glCompileShader
using Zv_glCreateProgram = GLuint (APIENTRY*)(void);
extern Zv_glCreateProgram zv_glCreateProgram;
#define glCreateProgram zv_glCreateProgram
using Zv_glCreateShader = GLuint (APIENTRY*)(GLenum type);
extern Zv_glCreateShader zv_glCreateShader;
#define glCreateShader zv_glCreateShader
using Zv_glDeleteProgram = void (APIENTRY*)(GLuint program);
extern Zv_glDeleteProgram zv_glDeleteProgram;
#define glDeleteProgram zv_glDeleteProgram
using Zv_glDeleteShader = void (APIENTRY*)(GLuint shader);
extern Zv_glDeleteShader zv_glDeleteShader;
#define glDeleteShader zv_glDeleteShader
using Zv_glDetachShader = void (APIENTRY*)(GLuint program, GLuint shader);
extern Zv_glDetachShader zv_glDetachShader;
#define glDetachShader zv_glDetachShader
using Zv_glDisableVertexAttribArray = void (APIENTRY*)(GLuint index);
extern Zv_glDisableVertexAttribArray zv_glDisableVertexAttribArray;
#define glDisableVertexAttribArray zv_glDisableVertexAttribArray
using Zv_glEnableVertexAttribArray = void (APIENTRY*)(GLuint index);
extern Zv_glEnableVertexAttribArray zv_glEnableVertexAttribArray;
#define glEnableVertexAttribArray zv_glEnableVertexAttribArray
using Zv_glGetActiveAttrib = void (APIENTRY*)(GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name);
extern Zv_glGetActiveAttrib zv_glGetActiveAttrib;
#define glGetActiveAttrib zv_glGetActiveAttrib
using Zv_glGetActiveUniform = void (APIENTRY*)(GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name);
extern Zv_glGetActiveUniform zv_glGetActiveUniform;
#define glGetActiveUniform zv_glGetActiveUniform
using Zv_glGetAttachedShaders = void (APIENTRY*)(GLuint program, GLsizei maxCount, GLsizei *count, GLuint *shaders);
extern Zv_glGetAttachedShaders zv_glGetAttachedShaders;
#define glGetAttachedShaders zv_glGetAttachedShaders
using Zv_glGetAttribLocation = GLint (APIENTRY*)(GLuint program, const GLchar *name);
extern Zv_glGetAttribLocation zv_glGetAttribLocation;
#define glGetAttribLocation zv_glGetAttribLocation
using Zv_glGetProgramiv = void (APIENTRY*)(GLuint program, GLenum pname, GLint *params);
extern Zv_glGetProgramiv zv_glGetProgramiv;
#define glGetProgramiv zv_glGetProgramiv
using Zv_glGetProgramInfoLog = void (APIENTRY*)(GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog);
extern Zv_glGetProgramInfoLog zv_glGetProgramInfoLog;
#define glGetProgramInfoLog zv_glGetProgramInfoLog
using Zv_glGetShaderiv = void (APIENTRY*)(GLuint shader, GLenum pname, GLint *params);
extern Zv_glGetShaderiv zv_glGetShaderiv;
#define glGetShaderiv zv_glGetShaderiv
using Zv_glGetShaderInfoLog = void (APIENTRY*)(GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog);
extern Zv_glGetShaderInfoLog zv_glGetShaderInfoLog;
#define glGetShaderInfoLog zv_glGetShaderInfoLog
using Zv_glGetShaderSource = void (APIENTRY*)(GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *source);
extern Zv_glGetShaderSource zv_glGetShaderSource;
#define glGetShaderSource zv_glGetShaderSource
using Zv_glGetUniformLocation = GLint (APIENTRY*)(GLuint program, const GLchar *name);
extern Zv_glGetUniformLocation zv_glGetUniformLocation;
#define glGetUniformLocation zv_glGetUniformLocation
using Zv_glGetUniformfv = void (APIENTRY*)(GLuint program, GLint location, GLfloat *params);
extern Zv_glGetUniformfv zv_glGetUniformfv;
#define glGetUniformfv zv_glGetUniformfv
using Zv_glGetUniformiv = void (APIENTRY*)(GLuint program, GLint location, GLint *params);
extern Zv_glGetUniformiv zv_glGetUniformiv;
#define glGetUniformiv zv_glGetUniformiv
using Zv_glGetVertexAttribdv = void (APIENTRY*)(GLuint index, GLenum pname, GLdouble *params);
extern Zv_glGetVertexAttribdv zv_glGetVertexAttribdv;
#define glGetVertexAttribdv zv_glGetVertexAttribdv
using Zv_glGetVertexAttribfv = void (APIENTRY*)(GLuint index, GLenum pname, GLfloat *params);
extern Zv_glGetVertexAttribfv zv_glGetVertexAttribfv;
#define glGetVertexAttribfv zv_glGetVertexAttribfv
using Zv_glGetVertexAttribiv = void (APIENTRY*)(GLuint index, GLenum pname, GLint *params);
extern Zv_glGetVertexAttribiv zv_glGetVertexAttribiv;
#define glGetVertexAttribiv zv_glGetVertexAttribiv
using Zv_glGetVertexAttribPointerv = void (APIENTRY*)(GLuint index, GLenum pname, void **pointer);
extern Zv_glGetVertexAttribPointerv zv_glGetVertexAttribPointerv;
#define glGetVertexAttribPointerv zv_glGetVertexAttribPointerv
using Zv_glIsProgram = GLboolean (APIENTRY*)(GLuint program);
extern Zv_glIsProgram zv_glIsProgram;
#define glIsProgram zv_glIsProgram
using Zv_glIsShader = GLboolean (APIENTRY*)(GLuint shader);
extern Zv_glIsShader zv_glIsShader;
#define glIsShader zv_glIsShader
using Zv_glLinkProgram = void (APIENTRY*)(GLuint program);
extern Zv_glLinkProgram zv_glLinkProgram;
#define glLinkProgram zv_glLinkProgram
using Zv_glShaderSource = void (APIENTRY*)(GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length);
extern Zv_glShaderSource zv_glShaderSource;
#define glShaderSource zv_glShaderSource
using Zv_glUseProgram = void (APIENTRY*)(GLuint program);
extern Zv_glUseProgram zv_glUseProgram;
#define glUseProgram zv_glUseProgram
using Zv_glUniform1f = void (APIENTRY*)(GLint location, GLfloat v0);
extern Zv_glUniform1f zv_glUniform1f;
#define glUniform1f zv_glUniform1f
using Zv_glUniform2f = void (APIENTRY*)(GLint location, GLfloat v0, GLfloat v1);
extern Zv_glUniform2f zv_glUniform2f;
#define glUniform2f zv_glUniform2f
using Zv_glUniform3f = void (APIENTRY*)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2);
extern Zv_glUniform3f zv_glUniform3f;
#define glUniform3f zv_glUniform3f
using Zv_glUniform4f = void (APIENTRY*)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3);
extern Zv_glUniform4f zv_glUniform4f;
#define glUniform4f zv_glUniform4f
using Zv_glUniform1i = void (APIENTRY*)(GLint location, GLint v0);
extern Zv_glUniform1i zv_glUniform1i;
#define glUniform1i zv_glUniform1i
using Zv_glUniform2i = void (APIENTRY*)(GLint location, GLint v0, GLint v1);
extern Zv_glUniform2i zv_glUniform2i;
#define glUniform2i zv_glUniform2i
using Zv_glUniform3i = void (APIENTRY*)(GLint location, GLint v0, GLint v1, GLint v2);
extern Zv_glUniform3i zv_glUniform3i;
#define glUniform3i zv_glUniform3i
using Zv_glUniform4i = void (APIENTRY*)(GLint location, GLint v0, GLint v1, GLint v2, GLint v3);
extern Zv_glUniform4i zv_glUniform4i;
#define glUniform4i zv_glUniform4i
using Zv_glUniform1fv = void (APIENTRY*)(GLint location, GLsizei count, const GLfloat *value);
extern Zv_glUniform1fv zv_glUniform1fv;
#define glUniform1fv zv_glUniform1fv
using Zv_glUniform2fv = void (APIENTRY*)(GLint location, GLsizei count, const GLfloat *value);
extern Zv_glUniform2fv zv_glUniform2fv;
#define glUniform2fv zv_glUniform2fv
using Zv_glUniform3fv = void (APIENTRY*)(GLint location, GLsizei count, const GLfloat *value);
extern Zv_glUniform3fv zv_glUniform3fv;
#define glUniform3fv zv_glUniform3fv
using Zv_glUniform4fv = void (APIENTRY*)(GLint location, GLsizei count, const GLfloat *value);
extern Zv_glUniform4fv zv_glUniform4fv;
#define glUniform4fv zv_glUniform4fv
using Zv_glUniform1iv = void (APIENTRY*)(GLint location, GLsizei count, const GLint *value);
extern Zv_glUniform1iv zv_glUniform1iv;
#define glUniform1iv zv_glUniform1iv
using Zv_glUniform2iv = void (APIENTRY*)(GLint location, GLsizei count, const GLint *value);
extern Zv_glUniform2iv zv_glUniform2iv;
#define glUniform2iv zv_glUniform2iv
using Zv_glUniform3iv = void (APIENTRY*)(GLint location, GLsizei count, const GLint *value);
extern Zv_glUniform3iv zv_glUniform3iv;
#define glUniform3iv zv_glUniform3iv
using Zv_glUniform4iv = void (APIENTRY*)(GLint location, GLsizei count, const GLint *value);
extern Zv_glUniform4iv zv_glUniform4iv;
#define glUniform4iv zv_glUniform4iv
using Zv_glUniformMatrix2fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix2fv zv_glUniformMatrix2fv;
#define glUniformMatrix2fv zv_glUniformMatrix2fv
using Zv_glUniformMatrix3fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix3fv zv_glUniformMatrix3fv;
#define glUniformMatrix3fv zv_glUniformMatrix3fv
using Zv_glUniformMatrix4fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix4fv zv_glUniformMatrix4fv;
#define glUniformMatrix4fv zv_glUniformMatrix4fv
using Zv_glValidateProgram = void (APIENTRY*)(GLuint program);
extern Zv_glValidateProgram zv_glValidateProgram;
#define glValidateProgram zv_glValidateProgram
using Zv_glVertexAttrib1d = void (APIENTRY*)(GLuint index, GLdouble x);
extern Zv_glVertexAttrib1d zv_glVertexAttrib1d;
#define glVertexAttrib1d zv_glVertexAttrib1d
using Zv_glVertexAttrib1dv = void (APIENTRY*)(GLuint index, const GLdouble *v);
extern Zv_glVertexAttrib1dv zv_glVertexAttrib1dv;
#define glVertexAttrib1dv zv_glVertexAttrib1dv
using Zv_glVertexAttrib1f = void (APIENTRY*)(GLuint index, GLfloat x);
extern Zv_glVertexAttrib1f zv_glVertexAttrib1f;
#define glVertexAttrib1f zv_glVertexAttrib1f
using Zv_glVertexAttrib1fv = void (APIENTRY*)(GLuint index, const GLfloat *v);
extern Zv_glVertexAttrib1fv zv_glVertexAttrib1fv;
#define glVertexAttrib1fv zv_glVertexAttrib1fv
using Zv_glVertexAttrib1s = void (APIENTRY*)(GLuint index, GLshort x);
extern Zv_glVertexAttrib1s zv_glVertexAttrib1s;
#define glVertexAttrib1s zv_glVertexAttrib1s
using Zv_glVertexAttrib1sv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttrib1sv zv_glVertexAttrib1sv;
#define glVertexAttrib1sv zv_glVertexAttrib1sv
using Zv_glVertexAttrib2d = void (APIENTRY*)(GLuint index, GLdouble x, GLdouble y);
extern Zv_glVertexAttrib2d zv_glVertexAttrib2d;
#define glVertexAttrib2d zv_glVertexAttrib2d
using Zv_glVertexAttrib2dv = void (APIENTRY*)(GLuint index, const GLdouble *v);
extern Zv_glVertexAttrib2dv zv_glVertexAttrib2dv;
#define glVertexAttrib2dv zv_glVertexAttrib2dv
using Zv_glVertexAttrib2f = void (APIENTRY*)(GLuint index, GLfloat x, GLfloat y);
extern Zv_glVertexAttrib2f zv_glVertexAttrib2f;
#define glVertexAttrib2f zv_glVertexAttrib2f
using Zv_glVertexAttrib2fv = void (APIENTRY*)(GLuint index, const GLfloat *v);
extern Zv_glVertexAttrib2fv zv_glVertexAttrib2fv;
#define glVertexAttrib2fv zv_glVertexAttrib2fv
using Zv_glVertexAttrib2s = void (APIENTRY*)(GLuint index, GLshort x, GLshort y);
extern Zv_glVertexAttrib2s zv_glVertexAttrib2s;
#define glVertexAttrib2s zv_glVertexAttrib2s
using Zv_glVertexAttrib2sv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttrib2sv zv_glVertexAttrib2sv;
#define glVertexAttrib2sv zv_glVertexAttrib2sv
using Zv_glVertexAttrib3d = void (APIENTRY*)(GLuint index, GLdouble x, GLdouble y, GLdouble z);
extern Zv_glVertexAttrib3d zv_glVertexAttrib3d;
#define glVertexAttrib3d zv_glVertexAttrib3d
using Zv_glVertexAttrib3dv = void (APIENTRY*)(GLuint index, const GLdouble *v);
extern Zv_glVertexAttrib3dv zv_glVertexAttrib3dv;
#define glVertexAttrib3dv zv_glVertexAttrib3dv
using Zv_glVertexAttrib3f = void (APIENTRY*)(GLuint index, GLfloat x, GLfloat y, GLfloat z);
extern Zv_glVertexAttrib3f zv_glVertexAttrib3f;
#define glVertexAttrib3f zv_glVertexAttrib3f
using Zv_glVertexAttrib3fv = void (APIENTRY*)(GLuint index, const GLfloat *v);
extern Zv_glVertexAttrib3fv zv_glVertexAttrib3fv;
#define glVertexAttrib3fv zv_glVertexAttrib3fv
using Zv_glVertexAttrib3s = void (APIENTRY*)(GLuint index, GLshort x, GLshort y, GLshort z);
extern Zv_glVertexAttrib3s zv_glVertexAttrib3s;
#define glVertexAttrib3s zv_glVertexAttrib3s
using Zv_glVertexAttrib3sv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttrib3sv zv_glVertexAttrib3sv;
#define glVertexAttrib3sv zv_glVertexAttrib3sv
using Zv_glVertexAttrib4Nbv = void (APIENTRY*)(GLuint index, const GLbyte *v);
extern Zv_glVertexAttrib4Nbv zv_glVertexAttrib4Nbv;
#define glVertexAttrib4Nbv zv_glVertexAttrib4Nbv
using Zv_glVertexAttrib4Niv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttrib4Niv zv_glVertexAttrib4Niv;
#define glVertexAttrib4Niv zv_glVertexAttrib4Niv
using Zv_glVertexAttrib4Nsv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttrib4Nsv zv_glVertexAttrib4Nsv;
#define glVertexAttrib4Nsv zv_glVertexAttrib4Nsv
using Zv_glVertexAttrib4Nub = void (APIENTRY*)(GLuint index, GLubyte x, GLubyte y, GLubyte z, GLubyte w);
extern Zv_glVertexAttrib4Nub zv_glVertexAttrib4Nub;
#define glVertexAttrib4Nub zv_glVertexAttrib4Nub
using Zv_glVertexAttrib4Nubv = void (APIENTRY*)(GLuint index, const GLubyte *v);
extern Zv_glVertexAttrib4Nubv zv_glVertexAttrib4Nubv;
#define glVertexAttrib4Nubv zv_glVertexAttrib4Nubv
using Zv_glVertexAttrib4Nuiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttrib4Nuiv zv_glVertexAttrib4Nuiv;
#define glVertexAttrib4Nuiv zv_glVertexAttrib4Nuiv
using Zv_glVertexAttrib4Nusv = void (APIENTRY*)(GLuint index, const GLushort *v);
extern Zv_glVertexAttrib4Nusv zv_glVertexAttrib4Nusv;
#define glVertexAttrib4Nusv zv_glVertexAttrib4Nusv
using Zv_glVertexAttrib4bv = void (APIENTRY*)(GLuint index, const GLbyte *v);
extern Zv_glVertexAttrib4bv zv_glVertexAttrib4bv;
#define glVertexAttrib4bv zv_glVertexAttrib4bv
using Zv_glVertexAttrib4d = void (APIENTRY*)(GLuint index, GLdouble x, GLdouble y, GLdouble z, GLdouble w);
extern Zv_glVertexAttrib4d zv_glVertexAttrib4d;
#define glVertexAttrib4d zv_glVertexAttrib4d
using Zv_glVertexAttrib4dv = void (APIENTRY*)(GLuint index, const GLdouble *v);
extern Zv_glVertexAttrib4dv zv_glVertexAttrib4dv;
#define glVertexAttrib4dv zv_glVertexAttrib4dv
using Zv_glVertexAttrib4f = void (APIENTRY*)(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
extern Zv_glVertexAttrib4f zv_glVertexAttrib4f;
#define glVertexAttrib4f zv_glVertexAttrib4f
using Zv_glVertexAttrib4fv = void (APIENTRY*)(GLuint index, const GLfloat *v);
extern Zv_glVertexAttrib4fv zv_glVertexAttrib4fv;
#define glVertexAttrib4fv zv_glVertexAttrib4fv
using Zv_glVertexAttrib4iv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttrib4iv zv_glVertexAttrib4iv;
#define glVertexAttrib4iv zv_glVertexAttrib4iv
using Zv_glVertexAttrib4s = void (APIENTRY*)(GLuint index, GLshort x, GLshort y, GLshort z, GLshort w);
extern Zv_glVertexAttrib4s zv_glVertexAttrib4s;
#define glVertexAttrib4s zv_glVertexAttrib4s
using Zv_glVertexAttrib4sv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttrib4sv zv_glVertexAttrib4sv;
#define glVertexAttrib4sv zv_glVertexAttrib4sv
using Zv_glVertexAttrib4ubv = void (APIENTRY*)(GLuint index, const GLubyte *v);
extern Zv_glVertexAttrib4ubv zv_glVertexAttrib4ubv;
#define glVertexAttrib4ubv zv_glVertexAttrib4ubv
using Zv_glVertexAttrib4uiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttrib4uiv zv_glVertexAttrib4uiv;
#define glVertexAttrib4uiv zv_glVertexAttrib4uiv
using Zv_glVertexAttrib4usv = void (APIENTRY*)(GLuint index, const GLushort *v);
extern Zv_glVertexAttrib4usv zv_glVertexAttrib4usv;
#define glVertexAttrib4usv zv_glVertexAttrib4usv
using Zv_glVertexAttribPointer = void (APIENTRY*)(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer);
extern Zv_glVertexAttribPointer zv_glVertexAttribPointer;
#define glVertexAttribPointer zv_glVertexAttribPointer
using Zv_glUniformMatrix2x3fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix2x3fv zv_glUniformMatrix2x3fv;
#define glUniformMatrix2x3fv zv_glUniformMatrix2x3fv
using Zv_glUniformMatrix3x2fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix3x2fv zv_glUniformMatrix3x2fv;
#define glUniformMatrix3x2fv zv_glUniformMatrix3x2fv
using Zv_glUniformMatrix2x4fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix2x4fv zv_glUniformMatrix2x4fv;
#define glUniformMatrix2x4fv zv_glUniformMatrix2x4fv
using Zv_glUniformMatrix4x2fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix4x2fv zv_glUniformMatrix4x2fv;
#define glUniformMatrix4x2fv zv_glUniformMatrix4x2fv
using Zv_glUniformMatrix3x4fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix3x4fv zv_glUniformMatrix3x4fv;
#define glUniformMatrix3x4fv zv_glUniformMatrix3x4fv
using Zv_glUniformMatrix4x3fv = void (APIENTRY*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value);
extern Zv_glUniformMatrix4x3fv zv_glUniformMatrix4x3fv;
#define glUniformMatrix4x3fv zv_glUniformMatrix4x3fv
using Zv_glColorMaski = void (APIENTRY*)(GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a);
extern Zv_glColorMaski zv_glColorMaski;
#define glColorMaski zv_glColorMaski
using Zv_glGetBooleani_v = void (APIENTRY*)(GLenum target, GLuint index, GLboolean *data);
extern Zv_glGetBooleani_v zv_glGetBooleani_v;
#define glGetBooleani_v zv_glGetBooleani_v
using Zv_glGetIntegeri_v = void (APIENTRY*)(GLenum target, GLuint index, GLint *data);
extern Zv_glGetIntegeri_v zv_glGetIntegeri_v;
#define glGetIntegeri_v zv_glGetIntegeri_v
using Zv_glEnablei = void (APIENTRY*)(GLenum target, GLuint index);
extern Zv_glEnablei zv_glEnablei;
#define glEnablei zv_glEnablei
using Zv_glDisablei = void (APIENTRY*)(GLenum target, GLuint index);
extern Zv_glDisablei zv_glDisablei;
#define glDisablei zv_glDisablei
using Zv_glIsEnabledi = GLboolean (APIENTRY*)(GLenum target, GLuint index);
extern Zv_glIsEnabledi zv_glIsEnabledi;
#define glIsEnabledi zv_glIsEnabledi
using Zv_glBeginTransformFeedback = void (APIENTRY*)(GLenum primitiveMode);
extern Zv_glBeginTransformFeedback zv_glBeginTransformFeedback;
#define glBeginTransformFeedback zv_glBeginTransformFeedback
using Zv_glEndTransformFeedback = void (APIENTRY*)(void);
extern Zv_glEndTransformFeedback zv_glEndTransformFeedback;
#define glEndTransformFeedback zv_glEndTransformFeedback
using Zv_glBindBufferRange = void (APIENTRY*)(GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
extern Zv_glBindBufferRange zv_glBindBufferRange;
#define glBindBufferRange zv_glBindBufferRange
using Zv_glBindBufferBase = void (APIENTRY*)(GLenum target, GLuint index, GLuint buffer);
extern Zv_glBindBufferBase zv_glBindBufferBase;
#define glBindBufferBase zv_glBindBufferBase
using Zv_glTransformFeedbackVaryings = void (APIENTRY*)(GLuint program, GLsizei count, const GLchar *const*varyings, GLenum bufferMode);
extern Zv_glTransformFeedbackVaryings zv_glTransformFeedbackVaryings;
#define glTransformFeedbackVaryings zv_glTransformFeedbackVaryings
using Zv_glGetTransformFeedbackVarying = void (APIENTRY*)(GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLsizei *size, GLenum *type, GLchar *name);
extern Zv_glGetTransformFeedbackVarying zv_glGetTransformFeedbackVarying;
#define glGetTransformFeedbackVarying zv_glGetTransformFeedbackVarying
using Zv_glClampColor = void (APIENTRY*)(GLenum target, GLenum clamp);
extern Zv_glClampColor zv_glClampColor;
#define glClampColor zv_glClampColor
using Zv_glBeginConditionalRender = void (APIENTRY*)(GLuint id, GLenum mode);
extern Zv_glBeginConditionalRender zv_glBeginConditionalRender;
#define glBeginConditionalRender zv_glBeginConditionalRender
using Zv_glEndConditionalRender = void (APIENTRY*)(void);
extern Zv_glEndConditionalRender zv_glEndConditionalRender;
#define glEndConditionalRender zv_glEndConditionalRender
using Zv_glVertexAttribIPointer = void (APIENTRY*)(GLuint index, GLint size, GLenum type, GLsizei stride, const void *pointer);
extern Zv_glVertexAttribIPointer zv_glVertexAttribIPointer;
#define glVertexAttribIPointer zv_glVertexAttribIPointer
using Zv_glGetVertexAttribIiv = void (APIENTRY*)(GLuint index, GLenum pname, GLint *params);
extern Zv_glGetVertexAttribIiv zv_glGetVertexAttribIiv;
#define glGetVertexAttribIiv zv_glGetVertexAttribIiv
using Zv_glGetVertexAttribIuiv = void (APIENTRY*)(GLuint index, GLenum pname, GLuint *params);
extern Zv_glGetVertexAttribIuiv zv_glGetVertexAttribIuiv;
#define glGetVertexAttribIuiv zv_glGetVertexAttribIuiv
using Zv_glVertexAttribI1i = void (APIENTRY*)(GLuint index, GLint x);
extern Zv_glVertexAttribI1i zv_glVertexAttribI1i;
#define glVertexAttribI1i zv_glVertexAttribI1i
using Zv_glVertexAttribI2i = void (APIENTRY*)(GLuint index, GLint x, GLint y);
extern Zv_glVertexAttribI2i zv_glVertexAttribI2i;
#define glVertexAttribI2i zv_glVertexAttribI2i
using Zv_glVertexAttribI3i = void (APIENTRY*)(GLuint index, GLint x, GLint y, GLint z);
extern Zv_glVertexAttribI3i zv_glVertexAttribI3i;
#define glVertexAttribI3i zv_glVertexAttribI3i
using Zv_glVertexAttribI4i = void (APIENTRY*)(GLuint index, GLint x, GLint y, GLint z, GLint w);
extern Zv_glVertexAttribI4i zv_glVertexAttribI4i;
#define glVertexAttribI4i zv_glVertexAttribI4i
using Zv_glVertexAttribI1ui = void (APIENTRY*)(GLuint index, GLuint x);
extern Zv_glVertexAttribI1ui zv_glVertexAttribI1ui;
#define glVertexAttribI1ui zv_glVertexAttribI1ui
using Zv_glVertexAttribI2ui = void (APIENTRY*)(GLuint index, GLuint x, GLuint y);
extern Zv_glVertexAttribI2ui zv_glVertexAttribI2ui;
#define glVertexAttribI2ui zv_glVertexAttribI2ui
using Zv_glVertexAttribI3ui = void (APIENTRY*)(GLuint index, GLuint x, GLuint y, GLuint z);
extern Zv_glVertexAttribI3ui zv_glVertexAttribI3ui;
#define glVertexAttribI3ui zv_glVertexAttribI3ui
using Zv_glVertexAttribI4ui = void (APIENTRY*)(GLuint index, GLuint x, GLuint y, GLuint z, GLuint w);
extern Zv_glVertexAttribI4ui zv_glVertexAttribI4ui;
#define glVertexAttribI4ui zv_glVertexAttribI4ui
using Zv_glVertexAttribI1iv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttribI1iv zv_glVertexAttribI1iv;
#define glVertexAttribI1iv zv_glVertexAttribI1iv
using Zv_glVertexAttribI2iv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttribI2iv zv_glVertexAttribI2iv;
#define glVertexAttribI2iv zv_glVertexAttribI2iv
using Zv_glVertexAttribI3iv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttribI3iv zv_glVertexAttribI3iv;
#define glVertexAttribI3iv zv_glVertexAttribI3iv
using Zv_glVertexAttribI4iv = void (APIENTRY*)(GLuint index, const GLint *v);
extern Zv_glVertexAttribI4iv zv_glVertexAttribI4iv;
#define glVertexAttribI4iv zv_glVertexAttribI4iv
using Zv_glVertexAttribI1uiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttribI1uiv zv_glVertexAttribI1uiv;
#define glVertexAttribI1uiv zv_glVertexAttribI1uiv
using Zv_glVertexAttribI2uiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttribI2uiv zv_glVertexAttribI2uiv;
#define glVertexAttribI2uiv zv_glVertexAttribI2uiv
using Zv_glVertexAttribI3uiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttribI3uiv zv_glVertexAttribI3uiv;
#define glVertexAttribI3uiv zv_glVertexAttribI3uiv
using Zv_glVertexAttribI4uiv = void (APIENTRY*)(GLuint index, const GLuint *v);
extern Zv_glVertexAttribI4uiv zv_glVertexAttribI4uiv;
#define glVertexAttribI4uiv zv_glVertexAttribI4uiv
using Zv_glVertexAttribI4bv = void (APIENTRY*)(GLuint index, const GLbyte *v);
extern Zv_glVertexAttribI4bv zv_glVertexAttribI4bv;
#define glVertexAttribI4bv zv_glVertexAttribI4bv
using Zv_glVertexAttribI4sv = void (APIENTRY*)(GLuint index, const GLshort *v);
extern Zv_glVertexAttribI4sv zv_glVertexAttribI4sv;
#define glVertexAttribI4sv zv_glVertexAttribI4sv
using Zv_glVertexAttribI4ubv = void (APIENTRY*)(GLuint index, const GLubyte *v);
extern Zv_glVertexAttribI4ubv zv_glVertexAttribI4ubv;
#define glVertexAttribI4ubv zv_glVertexAttribI4ubv
using Zv_glVertexAttribI4usv = void (APIENTRY*)(GLuint index, const GLushort *v);
extern Zv_glVertexAttribI4usv zv_glVertexAttribI4usv;
#define glVertexAttribI4usv zv_glVertexAttribI4usv
using Zv_glGetUniformuiv = void (APIENTRY*)(GLuint program, GLint location, GLuint *params);
extern Zv_glGetUniformuiv zv_glGetUniformuiv;
#define glGetUniformuiv zv_glGetUniformuiv
using Zv_glBindFragDataLocation = void (APIENTRY*)(GLuint program, GLuint color, const GLchar *name);
extern Zv_glBindFragDataLocation zv_glBindFragDataLocation;
#define glBindFragDataLocation zv_glBindFragDataLocation
using Zv_glGetFragDataLocation = GLint (APIENTRY*)(GLuint program, const GLchar *name);
extern Zv_glGetFragDataLocation zv_glGetFragDataLocation;
#define glGetFragDataLocation zv_glGetFragDataLocation
using Zv_glUniform1ui = void (APIENTRY*)(GLint location, GLuint v0);
extern Zv_glUniform1ui zv_glUniform1ui;
#define glUniform1ui zv_glUniform1ui
using Zv_glUniform2ui = void (APIENTRY*)(GLint location, GLuint v0, GLuint v1);
extern Zv_glUniform2ui zv_glUniform2ui;
#define glUniform2ui zv_glUniform2ui
using Zv_glUniform3ui = void (APIENTRY*)(GLint location, GLuint v0, GLuint v1, GLuint v2);
extern Zv_glUniform3ui zv_glUniform3ui;
#define glUniform3ui zv_glUniform3ui
using Zv_glUniform4ui = void (APIENTRY*)(GLint location, GLuint v0, GLuint v1, GLuint v2, GLuint v3);
extern Zv_glUniform4ui zv_glUniform4ui;
#define glUniform4ui zv_glUniform4ui
using Zv_glUniform1uiv = void (APIENTRY*)(GLint location, GLsizei count, const GLuint *value);
extern Zv_glUniform1uiv zv_glUniform1uiv;
#define glUniform1uiv zv_glUniform1uiv
using Zv_glUniform2uiv = void (APIENTRY*)(GLint location, GLsizei count, const GLuint *value);
extern Zv_glUniform2uiv zv_glUniform2uiv;
#define glUniform2uiv zv_glUniform2uiv
using Zv_glUniform3uiv = void (APIENTRY*)(GLint location, GLsizei count, const GLuint *value);
extern Zv_glUniform3uiv zv_glUniform3uiv;
#define glUniform3uiv zv_glUniform3uiv
using Zv_glUniform4uiv = void (APIENTRY*)(GLint location, GLsizei count, const GLuint *value);
extern Zv_glUniform4uiv zv_glUniform4uiv;
#define glUniform4uiv zv_glUniform4uiv
using Zv_glTexParameterIiv = void (APIENTRY*)(GLenum target, GLenum pname, const GLint *params);
extern Zv_glTexParameterIiv zv_glTexParameterIiv;
#define glTexParameterIiv zv_glTexParameterIiv
using Zv_glTexParameterIuiv = void (APIENTRY*)(GLenum target, GLenum pname, const GLuint *params);
extern Zv_glTexParameterIuiv zv_glTexParameterIuiv;
#define glTexParameterIuiv zv_glTexParameterIuiv
using Zv_glGetTexParameterIiv = void (APIENTRY*)(GLenum target, GLenum pname, GLint *params);
extern Zv_glGetTexParameterIiv zv_glGetTexParameterIiv;
#define glGetTexParameterIiv zv_glGetTexParameterIiv
using Zv_glGetTexParameterIuiv = void (APIENTRY*)(GLenum target, GLenum pname, GLuint *params);
extern Zv_glGetTexParameterIuiv zv_glGetTexParameterIuiv;
#define glGetTexParameterIuiv zv_glGetTexParameterIuiv
using Zv_glClearBufferiv = void (APIENTRY*)(GLenum buffer, GLint drawbuffer, const GLint *value);
extern Zv_glClearBufferiv zv_glClearBufferiv;
#define glClearBufferiv zv_glClearBufferiv
using Zv_glClearBufferuiv = void (APIENTRY*)(GLenum buffer, GLint drawbuffer, const GLuint *value);
extern Zv_glClearBufferuiv zv_glClearBufferuiv;
#define glClearBufferuiv zv_glClearBufferuiv
using Zv_glClearBufferfv = void (APIENTRY*)(GLenum buffer, GLint drawbuffer, const GLfloat *value);
extern Zv_glClearBufferfv zv_glClearBufferfv;
#define glClearBufferfv zv_glClearBufferfv
using Zv_glClearBufferfi = void (APIENTRY*)(GLenum buffer, GLint drawbuffer, GLfloat depth, GLint stencil);
extern Zv_glClearBufferfi zv_glClearBufferfi;
#define glClearBufferfi zv_glClearBufferfi
using Zv_glGetStringi = const GLubyte * (APIENTRY*)(GLenum name, GLuint index);
extern Zv_glGetStringi zv_glGetStringi;
#define glGetStringi zv_glGetStringi
using Zv_glIsRenderbuffer = GLboolean (APIENTRY*)(GLuint renderbuffer);
extern Zv_glIsRenderbuffer zv_glIsRenderbuffer;
#define glIsRenderbuffer zv_glIsRenderbuffer
using Zv_glBindRenderbuffer = void (APIENTRY*)(GLenum target, GLuint renderbuffer);
extern Zv_glBindRenderbuffer zv_glBindRenderbuffer;
#define glBindRenderbuffer zv_glBindRenderbuffer
using Zv_glDeleteRenderbuffers = void (APIENTRY*)(GLsizei n, const GLuint *renderbuffers);
extern Zv_glDeleteRenderbuffers zv_glDeleteRenderbuffers;
#define glDeleteRenderbuffers zv_glDeleteRenderbuffers
using Zv_glGenRenderbuffers = void (APIENTRY*)(GLsizei n, GLuint *renderbuffers);
extern Zv_glGenRenderbuffers zv_glGenRenderbuffers;
#define glGenRenderbuffers zv_glGenRenderbuffers
using Zv_glRenderbufferStorage = void (APIENTRY*)(GLenum target, GLenum internalformat, GLsizei width, GLsizei height);
extern Zv_glRenderbufferStorage zv_glRenderbufferStorage;
#define glRenderbufferStorage zv_glRenderbufferStorage
using Zv_glGetRenderbufferParameteriv = void (APIENTRY*)(GLenum target, GLenum pname, GLint *params);
extern Zv_glGetRenderbufferParameteriv zv_glGetRenderbufferParameteriv;
#define glGetRenderbufferParameteriv zv_glGetRenderbufferParameteriv
using Zv_glIsFramebuffer = GLboolean (APIENTRY*)(GLuint framebuffer);
extern Zv_glIsFramebuffer zv_glIsFramebuffer;
#define glIsFramebuffer zv_glIsFramebuffer
using Zv_glBindFramebuffer = void (APIENTRY*)(GLenum target, GLuint framebuffer);
extern Zv_glBindFramebuffer zv_glBindFramebuffer;
#define glBindFramebuffer zv_glBindFramebuffer
using Zv_glDeleteFramebuffers = void (APIENTRY*)(GLsizei n, const GLuint *framebuffers);
extern Zv_glDeleteFramebuffers zv_glDeleteFramebuffers;
#define glDeleteFramebuffers zv_glDeleteFramebuffers
using Zv_glGenFramebuffers = void (APIENTRY*)(GLsizei n, GLuint *framebuffers);
extern Zv_glGenFramebuffers zv_glGenFramebuffers;
#define glGenFramebuffers zv_glGenFramebuffers
using Zv_glCheckFramebufferStatus = GLenum (APIENTRY*)(GLenum target);
extern Zv_glCheckFramebufferStatus zv_glCheckFramebufferStatus;
#define glCheckFramebufferStatus zv_glCheckFramebufferStatus
using Zv_glFramebufferTexture1D = void (APIENTRY*)(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
extern Zv_glFramebufferTexture1D zv_glFramebufferTexture1D;
#define glFramebufferTexture1D zv_glFramebufferTexture1D
using Zv_glFramebufferTexture2D = void (APIENTRY*)(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
extern Zv_glFramebufferTexture2D zv_glFramebufferTexture2D;
#define glFramebufferTexture2D zv_glFramebufferTexture2D
using Zv_glFramebufferTexture3D = void (APIENTRY*)(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level, GLint zoffset);
extern Zv_glFramebufferTexture3D zv_glFramebufferTexture3D;
#define glFramebufferTexture3D zv_glFramebufferTexture3D
using Zv_glFramebufferRenderbuffer = void (APIENTRY*)(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer);
extern Zv_glFramebufferRenderbuffer zv_glFramebufferRenderbuffer;
#define glFramebufferRenderbuffer zv_glFramebufferRenderbuffer
using Zv_glGetFramebufferAttachmentParameteriv = void (APIENTRY*)(GLenum target, GLenum attachment, GLenum pname, GLint *params);
extern Zv_glGetFramebufferAttachmentParameteriv zv_glGetFramebufferAttachmentParameteriv;
#define glGetFramebufferAttachmentParameteriv zv_glGetFramebufferAttachmentParameteriv
using Zv_glGenerateMipmap = void (APIENTRY*)(GLenum target);
extern Zv_glGenerateMipmap zv_glGenerateMipmap;
#define glGenerateMipmap zv_glGenerateMipmap
using Zv_glBlitFramebuffer = void (APIENTRY*)(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter);
extern Zv_glBlitFramebuffer zv_glBlitFramebuffer;
#define glBlitFramebuffer zv_glBlitFramebuffer
using Zv_glRenderbufferStorageMultisample = void (APIENTRY*)(GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height);
extern Zv_glRenderbufferStorageMultisample zv_glRenderbufferStorageMultisample;
#define glRenderbufferStorageMultisample zv_glRenderbufferStorageMultisample
using Zv_glFramebufferTextureLayer = void (APIENTRY*)(GLenum target, GLenum attachment, GLuint texture, GLint level, GLint layer);
extern Zv_glFramebufferTextureLayer zv_glFramebufferTextureLayer;
#define glFramebufferTextureLayer zv_glFramebufferTextureLayer
using Zv_glMapBufferRange = void * (APIENTRY*)(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access);
extern Zv_glMapBufferRange zv_glMapBufferRange;
#define glMapBufferRange zv_glMapBufferRange
using Zv_glFlushMappedBufferRange = void (APIENTRY*)(GLenum target, GLintptr offset, GLsizeiptr length);
extern Zv_glFlushMappedBufferRange zv_glFlushMappedBufferRange;
#define glFlushMappedBufferRange zv_glFlushMappedBufferRange
using Zv_glBindVertexArray = void (APIENTRY*)(GLuint array);
extern Zv_glBindVertexArray zv_glBindVertexArray;
#define glBindVertexArray zv_glBindVertexArray
using Zv_glDeleteVertexArrays = void (APIENTRY*)(GLsizei n, const GLuint *arrays);
extern Zv_glDeleteVertexArrays zv_glDeleteVertexArrays;
#define glDeleteVertexArrays zv_glDeleteVertexArrays
using Zv_glGenVertexArrays = void (APIENTRY*)(GLsizei n, GLuint *arrays);
extern Zv_glGenVertexArrays zv_glGenVertexArrays;
#define glGenVertexArrays zv_glGenVertexArrays
using Zv_glIsVertexArray = GLboolean (APIENTRY*)(GLuint array);
extern Zv_glIsVertexArray zv_glIsVertexArray;
#define glIsVertexArray zv_glIsVertexArray
using Zv_glDrawArraysInstanced = void (APIENTRY*)(GLenum mode, GLint first, GLsizei count, GLsizei instancecount);
extern Zv_glDrawArraysInstanced zv_glDrawArraysInstanced;
#define glDrawArraysInstanced zv_glDrawArraysInstanced
using Zv_glDrawElementsInstanced = void (APIENTRY*)(GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount);
extern Zv_glDrawElementsInstanced zv_glDrawElementsInstanced;
#define glDrawElementsInstanced zv_glDrawElementsInstanced
using Zv_glTexBuffer = void (APIENTRY*)(GLenum target, GLenum internalformat, GLuint buffer);
extern Zv_glTexBuffer zv_glTexBuffer;
#define glTexBuffer zv_glTexBuffer
using Zv_glPrimitiveRestartIndex = void (APIENTRY*)(GLuint index);
extern Zv_glPrimitiveRestartIndex zv_glPrimitiveRestartIndex;
#define glPrimitiveRestartIndex zv_glPrimitiveRestartIndex
using Zv_glCopyBufferSubData = void (APIENTRY*)(GLenum readTarget, GLenum writeTarget, GLintptr readOffset, GLintptr writeOffset, GLsizeiptr size);
extern Zv_glCopyBufferSubData zv_glCopyBufferSubData;
#define glCopyBufferSubData zv_glCopyBufferSubData
using Zv_glGetUniformIndices = void (APIENTRY*)(GLuint program, GLsizei uniformCount, const GLchar *const*uniformNames, GLuint *uniformIndices);
extern Zv_glGetUniformIndices zv_glGetUniformIndices;
#define glGetUniformIndices zv_glGetUniformIndices
using Zv_glGetActiveUniformsiv = void (APIENTRY*)(GLuint program, GLsizei uniformCount, const GLuint *uniformIndices, GLenum pname, GLint *params);
extern Zv_glGetActiveUniformsiv zv_glGetActiveUniformsiv;
#define glGetActiveUniformsiv zv_glGetActiveUniformsiv
using Zv_glGetActiveUniformName = void (APIENTRY*)(GLuint program, GLuint uniformIndex, GLsizei bufSize, GLsizei *length, GLchar *uniformName);
extern Zv_glGetActiveUniformName zv_glGetActiveUniformName;
#define glGetActiveUniformName zv_glGetActiveUniformName
using Zv_glGetUniformBlockIndex = GLuint (APIENTRY*)(GLuint program, const GLchar *uniformBlockName);
extern Zv_glGetUniformBlockIndex zv_glGetUniformBlockIndex;
#define glGetUniformBlockIndex zv_glGetUniformBlockIndex
using Zv_glGetActiveUniformBlockiv = void (APIENTRY*)(GLuint program, GLuint uniformBlockIndex, GLenum pname, GLint *params);
extern Zv_glGetActiveUniformBlockiv zv_glGetActiveUniformBlockiv;
#define glGetActiveUniformBlockiv zv_glGetActiveUniformBlockiv
using Zv_glGetActiveUniformBlockName = void (APIENTRY*)(GLuint program, GLuint uniformBlockIndex, GLsizei bufSize, GLsizei *length, GLchar *uniformBlockName);
extern Zv_glGetActiveUniformBlockName zv_glGetActiveUniformBlockName;
#define glGetActiveUniformBlockName zv_glGetActiveUniformBlockName
using Zv_glUniformBlockBinding = void (APIENTRY*)(GLuint program, GLuint uniformBlockIndex, GLuint uniformBlockBinding);
extern Zv_glUniformBlockBinding zv_glUniformBlockBinding;
#define glUniformBlockBinding zv_glUniformBlockBinding
using Zv_glDrawElementsBaseVertex = void (APIENTRY*)(GLenum mode, GLsizei count, GLenum type, const void *indices, GLint basevertex);
extern Zv_glDrawElementsBaseVertex zv_glDrawElementsBaseVertex;
#define glDrawElementsBaseVertex zv_glDrawElementsBaseVertex
using Zv_glDrawRangeElementsBaseVertex = void (APIENTRY*)(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void *indices, GLint basevertex);
extern Zv_glDrawRangeElementsBaseVertex zv_glDrawRangeElementsBaseVertex;
#define glDrawRangeElementsBaseVertex zv_glDrawRangeElementsBaseVertex
using Zv_glDrawElementsInstancedBaseVertex = void (APIENTRY*)(GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount, GLint basevertex);
extern Zv_glDrawElementsInstancedBaseVertex zv_glDrawElementsInstancedBaseVertex;
#define glDrawElementsInstancedBaseVertex zv_glDrawElementsInstancedBaseVertex
using Zv_glMultiDrawElementsBaseVertex = void (APIENTRY*)(GLenum mode, const GLsizei *count, GLenum type, const void *const*indices, GLsizei drawcount, const GLint *basevertex);
extern Zv_glMultiDrawElementsBaseVertex zv_glMultiDrawElementsBaseVertex;
#define glMultiDrawElementsBaseVertex zv_glMultiDrawElementsBaseVertex
using Zv_glProvokingVertex = void (APIENTRY*)(GLenum mode);
extern Zv_glProvokingVertex zv_glProvokingVertex;
#define glProvokingVertex zv_glProvokingVertex
using Zv_glFenceSync = GLsync (APIENTRY*)(GLenum condition, GLbitfield flags);
extern Zv_glFenceSync zv_glFenceSync;
#define glFenceSync zv_glFenceSync
using Zv_glIsSync = GLboolean (APIENTRY*)(GLsync sync);
extern Zv_glIsSync zv_glIsSync;
#define glIsSync zv_glIsSync
using Zv_glDeleteSync = void (APIENTRY*)(GLsync sync);
extern Zv_glDeleteSync zv_glDeleteSync;
#define glDeleteSync zv_glDeleteSync
using Zv_glClientWaitSync = GLenum (APIENTRY*)(GLsync sync, GLbitfield flags, GLuint64 timeout);
extern Zv_glClientWaitSync zv_glClientWaitSync;
#define glClientWaitSync zv_glClientWaitSync
using Zv_glWaitSync = void (APIENTRY*)(GLsync sync, GLbitfield flags, GLuint64 timeout);
extern Zv_glWaitSync zv_glWaitSync;
#define glWaitSync zv_glWaitSync
using Zv_glGetInteger64v = void (APIENTRY*)(GLenum pname, GLint64 *data);
extern Zv_glGetInteger64v zv_glGetInteger64v;
#define glGetInteger64v zv_glGetInteger64v
using Zv_glGetSynciv = void (APIENTRY*)(GLsync sync, GLenum pname, GLsizei count, GLsizei *length, GLint *values);
extern Zv_glGetSynciv zv_glGetSynciv;
#define glGetSynciv zv_glGetSynciv
using Zv_glGetInteger64i_v = void (APIENTRY*)(GLenum target, GLuint index, GLint64 *data);
extern Zv_glGetInteger64i_v zv_glGetInteger64i_v;
#define glGetInteger64i_v zv_glGetInteger64i_v
using Zv_glGetBufferParameteri64v = void (APIENTRY*)(GLenum target, GLenum pname, GLint64 *params);
extern Zv_glGetBufferParameteri64v zv_glGetBufferParameteri64v;
#define glGetBufferParameteri64v zv_glGetBufferParameteri64v
using Zv_glFramebufferTexture = void (APIENTRY*)(GLenum target, GLenum attachment, GLuint texture, GLint level);
extern Zv_glFramebufferTexture zv_glFramebufferTexture;
#define glFramebufferTexture zv_glFramebufferTexture
using Zv_glTexImage2DMultisample = void (APIENTRY*)(GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height, GLboolean fixedsamplelocations);
extern Zv_glTexImage2DMultisample zv_glTexImage2DMultisample;
#define glTexImage2DMultisample zv_glTexImage2DMultisample
using Zv_glTexImage3DMultisample = void (APIENTRY*)(GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth, GLboolean fixedsamplelocations);
extern Zv_glTexImage3DMultisample zv_glTexImage3DMultisample;
#define glTexImage3DMultisample zv_glTexImage3DMultisample
using Zv_glGetMultisamplefv = void (APIENTRY*)(GLenum pname, GLuint index, GLfloat *val);
extern Zv_glGetMultisamplefv zv_glGetMultisamplefv;
#define glGetMultisamplefv zv_glGetMultisamplefv
using Zv_glSampleMaski = void (APIENTRY*)(GLuint maskNumber, GLbitfield mask);
extern Zv_glSampleMaski zv_glSampleMaski;
#define glSampleMaski zv_glSampleMaski
using Zv_glBindFragDataLocationIndexed = void (APIENTRY*)(GLuint program, GLuint colorNumber, GLuint index, const GLchar *name);
extern Zv_glBindFragDataLocationIndexed zv_glBindFragDataLocationIndexed;
#define glBindFragDataLocationIndexed zv_glBindFragDataLocationIndexed
using Zv_glGetFragDataIndex = GLint (APIENTRY*)(GLuint program, const GLchar *name);
extern Zv_glGetFragDataIndex zv_glGetFragDataIndex;
#define glGetFragDataIndex zv_glGetFragDataIndex
using Zv_glGenSamplers = void (APIENTRY*)(GLsizei count, GLuint *samplers);
extern Zv_glGenSamplers zv_glGenSamplers;
#define glGenSamplers zv_glGenSamplers
using Zv_glDeleteSamplers = void (APIENTRY*)(GLsizei count, const GLuint *samplers);
extern Zv_glDeleteSamplers zv_glDeleteSamplers;
#define glDeleteSamplers zv_glDeleteSamplers
using Zv_glIsSampler = GLboolean (APIENTRY*)(GLuint sampler);
extern Zv_glIsSampler zv_glIsSampler;
#define glIsSampler zv_glIsSampler
using Zv_glBindSampler = void (APIENTRY*)(GLuint unit, GLuint sampler);
extern Zv_glBindSampler zv_glBindSampler;
#define glBindSampler zv_glBindSampler
using Zv_glSamplerParameteri = void (APIENTRY*)(GLuint sampler, GLenum pname, GLint param);
extern Zv_glSamplerParameteri zv_glSamplerParameteri;
#define glSamplerParameteri zv_glSamplerParameteri
using Zv_glSamplerParameteriv = void (APIENTRY*)(GLuint sampler, GLenum pname, const GLint *param);
extern Zv_glSamplerParameteriv zv_glSamplerParameteriv;
#define glSamplerParameteriv zv_glSamplerParameteriv
using Zv_glSamplerParameterf = void (APIENTRY*)(GLuint sampler, GLenum pname, GLfloat param);
extern Zv_glSamplerParameterf zv_glSamplerParameterf;
#define glSamplerParameterf zv_glSamplerParameterf
using Zv_glSamplerParameterfv = void (APIENTRY*)(GLuint sampler, GLenum pname, const GLfloat *param);
extern Zv_glSamplerParameterfv zv_glSamplerParameterfv;
#define glSamplerParameterfv zv_glSamplerParameterfv
using Zv_glSamplerParameterIiv = void (APIENTRY*)(GLuint sampler, GLenum pname, const GLint *param);
extern Zv_glSamplerParameterIiv zv_glSamplerParameterIiv;
#define glSamplerParameterIiv zv_glSamplerParameterIiv
using Zv_glSamplerParameterIuiv = void (APIENTRY*)(GLuint sampler, GLenum pname, const GLuint *param);
extern Zv_glSamplerParameterIuiv zv_glSamplerParameterIuiv;
#define glSamplerParameterIuiv zv_glSamplerParameterIuiv
using Zv_glGetSamplerParameteriv = void (APIENTRY*)(GLuint sampler, GLenum pname, GLint *params);
extern Zv_glGetSamplerParameteriv zv_glGetSamplerParameteriv;
#define glGetSamplerParameteriv zv_glGetSamplerParameteriv
using Zv_glGetSamplerParameterIiv = void (APIENTRY*)(GLuint sampler, GLenum pname, GLint *params);
extern Zv_glGetSamplerParameterIiv zv_glGetSamplerParameterIiv;
#define glGetSamplerParameterIiv zv_glGetSamplerParameterIiv
using Zv_glGetSamplerParameterfv = void (APIENTRY*)(GLuint sampler, GLenum pname, GLfloat *params);
extern Zv_glGetSamplerParameterfv zv_glGetSamplerParameterfv;
#define glGetSamplerParameterfv zv_glGetSamplerParameterfv
using Zv_glGetSamplerParameterIuiv = void (APIENTRY*)(GLuint sampler, GLenum pname, GLuint *params);
extern Zv_glGetSamplerParameterIuiv zv_glGetSamplerParameterIuiv;
#define glGetSamplerParameterIuiv zv_glGetSamplerParameterIuiv
using Zv_glQueryCounter = void (APIENTRY*)(GLuint id, GLenum target);
extern Zv_glQueryCounter zv_glQueryCounter;
#define glQueryCounter zv_glQueryCounter
using Zv_glGetQueryObjecti64v = void (APIENTRY*)(GLuint id, GLenum pname, GLint64 *params);
extern Zv_glGetQueryObjecti64v zv_glGetQueryObjecti64v;
#define glGetQueryObjecti64v zv_glGetQueryObjecti64v
using Zv_glGetQueryObjectui64v = void (APIENTRY*)(GLuint id, GLenum pname, GLuint64 *params);
extern Zv_glGetQueryObjectui64v zv_glGetQueryObjectui64v;
#define glGetQueryObjectui64v zv_glGetQueryObjectui64v
using Zv_glVertexAttribDivisor = void (APIENTRY*)(GLuint index, GLuint divisor);
extern Zv_glVertexAttribDivisor zv_glVertexAttribDivisor;
#define glVertexAttribDivisor zv_glVertexAttribDivisor
using Zv_glVertexAttribP1ui = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, GLuint value);
extern Zv_glVertexAttribP1ui zv_glVertexAttribP1ui;
#define glVertexAttribP1ui zv_glVertexAttribP1ui
using Zv_glVertexAttribP1uiv = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, const GLuint *value);
extern Zv_glVertexAttribP1uiv zv_glVertexAttribP1uiv;
#define glVertexAttribP1uiv zv_glVertexAttribP1uiv
using Zv_glVertexAttribP2ui = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, GLuint value);
extern Zv_glVertexAttribP2ui zv_glVertexAttribP2ui;
#define glVertexAttribP2ui zv_glVertexAttribP2ui
using Zv_glVertexAttribP2uiv = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, const GLuint *value);
extern Zv_glVertexAttribP2uiv zv_glVertexAttribP2uiv;
#define glVertexAttribP2uiv zv_glVertexAttribP2uiv
using Zv_glVertexAttribP3ui = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, GLuint value);
extern Zv_glVertexAttribP3ui zv_glVertexAttribP3ui;
#define glVertexAttribP3ui zv_glVertexAttribP3ui
using Zv_glVertexAttribP3uiv = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, const GLuint *value);
extern Zv_glVertexAttribP3uiv zv_glVertexAttribP3uiv;
#define glVertexAttribP3uiv zv_glVertexAttribP3uiv
using Zv_glVertexAttribP4ui = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, GLuint value);
extern Zv_glVertexAttribP4ui zv_glVertexAttribP4ui;
#define glVertexAttribP4ui zv_glVertexAttribP4ui
using Zv_glVertexAttribP4uiv = void (APIENTRY*)(GLuint index, GLenum type, GLboolean normalized, const GLuint *value);
extern Zv_glVertexAttribP4uiv zv_glVertexAttribP4uiv;
#define glVertexAttribP4uiv zv_glVertexAttribP4uiv
using Zv_glVertexP2ui = void (APIENTRY*)(GLenum type, GLuint value);
extern Zv_glVertexP2ui zv_glVertexP2ui;
#define glVertexP2ui zv_glVertexP2ui
using Zv_glVertexP2uiv = void (APIENTRY*)(GLenum type, const GLuint *value);
extern Zv_glVertexP2uiv zv_glVertexP2uiv;
#define glVertexP2uiv zv_glVertexP2uiv
using Zv_glVertexP3ui = void (APIENTRY*)(GLenum type, GLuint value);
extern Zv_glVertexP3ui zv_glVertexP3ui;
#define glVertexP3ui zv_glVertexP3ui
using Zv_glVertexP3uiv = void (APIENTRY*)(GLenum type, const GLuint *value);
extern Zv_glVertexP3uiv zv_glVertexP3uiv;
#define glVertexP3uiv zv_glVertexP3uiv
using Zv_glVertexP4ui = void (APIENTRY*)(GLenum type, GLuint value);
extern Zv_glVertexP4ui zv_glVertexP4ui;
#define glVertexP4ui zv_glVertexP4ui
using Zv_glVertexP4uiv = void (APIENTRY*)(GLenum type, const GLuint *value);
extern Zv_glVertexP4uiv zv_glVertexP4uiv;
#define glVertexP4uiv zv_glVertexP4uiv
using Zv_glTexCoordP1ui = void (APIENTRY*)(GLenum type, GLuint coords);
extern Zv_glTexCoordP1ui zv_glTexCoordP1ui;
#define glTexCoordP1ui zv_glTexCoordP1ui
using Zv_glTexCoordP1uiv = void (APIENTRY*)(GLenum type, const GLuint *coords);
extern Zv_glTexCoordP1uiv zv_glTexCoordP1uiv;
#define glTexCoordP1uiv zv_glTexCoordP1uiv
using Zv_glTexCoordP2ui = void (APIENTRY*)(GLenum type, GLuint coords);
extern Zv_glTexCoordP2ui zv_glTexCoordP2ui;
#define glTexCoordP2ui zv_glTexCoordP2ui
using Zv_glTexCoordP2uiv = void (APIENTRY*)(GLenum type, const GLuint *coords);
extern Zv_glTexCoordP2uiv zv_glTexCoordP2uiv;
#define glTexCoordP2uiv zv_glTexCoordP2uiv
using Zv_glTexCoordP3ui = void (APIENTRY*)(GLenum type, GLuint coords);
extern Zv_glTexCoordP3ui zv_glTexCoordP3ui;
#define glTexCoordP3ui zv_glTexCoordP3ui
using Zv_glTexCoordP3uiv = void (APIENTRY*)(GLenum type, const GLuint *coords);
extern Zv_glTexCoordP3uiv zv_glTexCoordP3uiv;
#define glTexCoordP3uiv zv_glTexCoordP3uiv
using Zv_glTexCoordP4ui = void (APIENTRY*)(GLenum type, GLuint coords);
extern Zv_glTexCoordP4ui zv_glTexCoordP4ui;
#define glTexCoordP4ui zv_glTexCoordP4ui
using Zv_glTexCoordP4uiv = void (APIENTRY*)(GLenum type, const GLuint *coords);
extern Zv_glTexCoordP4uiv zv_glTexCoordP4uiv;
#define glTexCoordP4uiv zv_glTexCoordP4uiv
using Zv_glMultiTexCoordP1ui = void (APIENTRY*)(GLenum texture, GLenum type, GLuint coords);
extern Zv_glMultiTexCoordP1ui zv_glMultiTexCoordP1ui;
#define glMultiTexCoordP1ui zv_glMultiTexCoordP1ui
using Zv_glMultiTexCoordP1uiv = void (APIENTRY*)(GLenum texture, GLenum type, const GLuint *coords);
extern Zv_glMultiTexCoordP1uiv zv_glMultiTexCoordP1uiv;
#define glMultiTexCoordP1uiv zv_glMultiTexCoordP1uiv
using Zv_glMultiTexCoordP2ui = void (APIENTRY*)(GLenum texture, GLenum type, GLuint coords);
extern Zv_glMultiTexCoordP2ui zv_glMultiTexCoordP2ui;
#define glMultiTexCoordP2ui zv_glMultiTexCoordP2ui
using Zv_glMultiTexCoordP2uiv = void (APIENTRY*)(GLenum texture, GLenum type, const GLuint *coords);
extern Zv_glMultiTexCoordP2uiv zv_glMultiTexCoordP2uiv;
#define glMultiTexCoordP2uiv zv_glMultiTexCoordP2uiv
using Zv_glMultiTexCoordP3ui = void (APIENTRY*)(GLenum texture, GLenum type, GLuint coords);
extern Zv_glMultiTexCoordP3ui zv_glMultiTexCoordP3ui;
#define glMultiTexCoordP3ui zv_glMultiTexCoordP3ui
using Zv_glMultiTexCoordP3uiv = void (APIENTRY*)(GLenum texture, GLenum type, const GLuint *coords);
extern Zv_glMultiTexCoordP3uiv zv_glMultiTexCoordP3uiv;
#define glMultiTexCoordP3uiv zv_glMultiTexCoordP3uiv
using Zv_glMultiTexCoordP4ui = void (APIENTRY*)(GLenum texture, GLenum type, GLuint coords);
extern Zv_glMultiTexCoordP4ui zv_glMultiTexCoordP4ui;
#define glMultiTexCoordP4ui zv_glMultiTexCoordP4ui
using Zv_glMultiTexCoordP4uiv = void (APIENTRY*)(GLenum texture, GLenum type, const GLuint *coords);
extern Zv_glMultiTexCoordP4uiv zv_glMultiTexCoordP4uiv;
#define glMultiTexCoordP4uiv zv_glMultiTexCoordP4uiv
using Zv_glNormalP3ui = void (APIENTRY*)(GLenum type, GLuint coords);
extern Zv_glNormalP3ui zv_glNormalP3ui;
#define glNormalP3ui zv_glNormalP3ui
using Zv_glNormalP3uiv = void (APIENTRY*)(GLenum type, const GLuint *coords);
extern Zv_glNormalP3uiv zv_glNormalP3uiv;
#define glNormalP3uiv zv_glNormalP3uiv
using Zv_glColorP3ui = void (APIENTRY*)(GLenum type, GLuint color);
extern Zv_glColorP3ui zv_glColorP3ui;
#define glColorP3ui zv_glColorP3ui
using Zv_glColorP3uiv = void (APIENTRY*)(GLenum type, const GLuint *color);
extern Zv_glColorP3uiv zv_glColorP3uiv;
#define glColorP3uiv zv_glColorP3uiv
using Zv_glColorP4ui = void (APIENTRY*)(GLenum type, GLuint color);
extern Zv_glColorP4ui zv_glColorP4ui;
#define glColorP4ui zv_glColorP4ui
using Zv_glColorP4uiv = void (APIENTRY*)(GLenum type, const GLuint *color);
extern Zv_glColorP4uiv zv_glColorP4uiv;
#define glColorP4uiv zv_glColorP4uiv
using Zv_glSecondaryColorP3ui = void (APIENTRY*)(GLenum type, GLuint color);
extern Zv_glSecondaryColorP3ui zv_glSecondaryColorP3ui;
#define glSecondaryColorP3ui zv_glSecondaryColorP3ui
using Zv_glSecondaryColorP3uiv = void (APIENTRY*)(GLenum type, const GLuint *color);
extern Zv_glSecondaryColorP3uiv zv_glSecondaryColorP3uiv;
#define glSecondaryColorP3uiv zv_glSecondaryColorP3uiv

// Fills the pointers from the current context; false with the first one the host calls
// that the driver lacks.
bool cargarFuncionesGl(const char*& falta);
