// Stand-in for an OCCT 7.6 header that the installed OCCT development
// package leaves out (Poly_ArrayOfNodes.hxx and Poly_ArrayOfUVNodes.hxx
// include it, so every BRep header needs it). The build adds this folder to
// the include path only when the real header is missing.
//
// The OCCT libraries were compiled against a class of exactly this layout
// (data pointer, element size, element count, ownership flag) whose buffers
// come from Standard::AllocateAligned, so both must stay as they are: a
// triangulation made inside OCCT is read and freed through these members.
#ifndef _NCollection_AliasedArray_HeaderFile
#define _NCollection_AliasedArray_HeaderFile

#include <Standard.hxx>
#include <Standard_DefineAlloc.hxx>
#include <Standard_DimensionMismatch.hxx>
#include <Standard_OutOfMemory.hxx>
#include <Standard_OutOfRange.hxx>
#include <Standard_RangeError.hxx>
#include <Standard_TypeMismatch.hxx>
#include <algorithm>
#include <cstring>

// An array whose element size (the stride, in bytes) is fixed at run time;
// elements are read and written as whatever type has that size. Indices count
// from 0.
template <int MyAlignSize = 16>
class NCollection_AliasedArray {
 public:
  DEFINE_STANDARD_ALLOC

  explicit NCollection_AliasedArray(Standard_Integer theStride)
      : myData(NULL), myStride(theStride), mySize(0), myDeletable(false) {
    if (theStride <= 0) throw Standard_RangeError("NCollection_AliasedArray: bad stride");
  }

  NCollection_AliasedArray(Standard_Integer theStride, Standard_Integer theLength)
      : myData(NULL), myStride(theStride), mySize(theLength), myDeletable(true) {
    if (theStride <= 0 || theLength <= 0)
      throw Standard_RangeError("NCollection_AliasedArray: bad stride or length");
    myData = allocate(SizeBytes());
  }

  NCollection_AliasedArray(const NCollection_AliasedArray& theOther)
      : myData(NULL), myStride(theOther.myStride), mySize(theOther.mySize), myDeletable(false) {
    if (mySize == 0) return;
    myData = allocate(SizeBytes());
    myDeletable = true;
    std::memcpy(myData, theOther.myData, SizeBytes());
  }

  NCollection_AliasedArray(NCollection_AliasedArray&& theOther) noexcept
      : myData(theOther.myData),
        myStride(theOther.myStride),
        mySize(theOther.mySize),
        myDeletable(theOther.myDeletable) {
    theOther.myDeletable = false;
  }

  // Wraps values held elsewhere; they are neither copied nor freed.
  template <typename Type_t>
  NCollection_AliasedArray(const Type_t& theBegin, Standard_Integer theLength)
      : myData(reinterpret_cast<Standard_Byte*>(const_cast<Type_t*>(&theBegin))),
        myStride(static_cast<Standard_Integer>(sizeof(Type_t))),
        mySize(theLength),
        myDeletable(false) {
    if (theLength <= 0) throw Standard_RangeError("NCollection_AliasedArray: bad length");
  }

  ~NCollection_AliasedArray() {
    if (myDeletable) Standard::FreeAligned(myData);
  }

  Standard_Integer Stride() const { return myStride; }
  Standard_Integer Size() const { return mySize; }
  Standard_Integer Length() const { return mySize; }
  Standard_Boolean IsEmpty() const { return mySize == 0; }
  Standard_Integer Lower() const { return 0; }
  Standard_Integer Upper() const { return mySize - 1; }
  Standard_Boolean IsDeletable() const { return myDeletable; }
  Standard_Boolean IsAllocated() const { return myDeletable; }
  Standard_Size SizeBytes() const { return size_t(myStride) * size_t(mySize); }

  // Copies the values of an array of the same stride and length.
  NCollection_AliasedArray& Assign(const NCollection_AliasedArray& theOther) {
    if (&theOther == this) return *this;
    if (myStride != theOther.myStride || mySize != theOther.mySize)
      throw Standard_DimensionMismatch("NCollection_AliasedArray::Assign: sizes differ");
    if (myData != NULL) std::memcpy(myData, theOther.myData, SizeBytes());
    return *this;
  }

  // Takes the other's buffer over; the other keeps pointing at it but no
  // longer frees it.
  NCollection_AliasedArray& Move(NCollection_AliasedArray& theOther) {
    if (&theOther == this) return *this;
    if (myDeletable) Standard::FreeAligned(myData);
    myData = theOther.myData;
    myStride = theOther.myStride;
    mySize = theOther.mySize;
    myDeletable = theOther.myDeletable;
    theOther.myDeletable = false;
    return *this;
  }

  NCollection_AliasedArray& operator=(const NCollection_AliasedArray& theOther) {
    return Assign(theOther);
  }
  NCollection_AliasedArray& operator=(NCollection_AliasedArray&& theOther) {
    return Move(theOther);
  }

  void Resize(Standard_Integer theLength, Standard_Boolean theToCopyData) {
    if (theLength <= 0) throw Standard_RangeError("NCollection_AliasedArray::Resize: bad length");
    if (theLength == mySize) return;
    Standard_Byte* fresh = allocate(size_t(myStride) * size_t(theLength));
    if (theToCopyData && myData != NULL)
      std::memcpy(fresh, myData, size_t(myStride) * size_t(std::min(mySize, theLength)));
    if (myDeletable) Standard::FreeAligned(myData);
    myData = fresh;
    mySize = theLength;
    myDeletable = true;
  }

  const Standard_Byte* value(Standard_Integer theIndex) const {
    Standard_OutOfRange_Raise_if(theIndex < 0 || theIndex >= mySize,
                                 "NCollection_AliasedArray: index out of range");
    return myData + size_t(myStride) * size_t(theIndex);
  }
  Standard_Byte* changeValue(Standard_Integer theIndex) {
    Standard_OutOfRange_Raise_if(theIndex < 0 || theIndex >= mySize,
                                 "NCollection_AliasedArray: index out of range");
    return myData + size_t(myStride) * size_t(theIndex);
  }

  template <typename Type_t>
  void Init(const Type_t& theValue) {
    for (Standard_Integer i = 0; i < mySize; ++i) ChangeValue<Type_t>(i) = theValue;
  }

  // Element access as a type of exactly the stride's size.
  template <typename Type_t>
  const Type_t& Value(Standard_Integer theIndex) const {
    Standard_TypeMismatch_Raise_if(size_t(myStride) != sizeof(Type_t),
                                   "NCollection_AliasedArray: wrong element type");
    return *reinterpret_cast<const Type_t*>(value(theIndex));
  }
  template <typename Type_t>
  void Value(Standard_Integer theIndex, Type_t& theValue) const {
    theValue = Value<Type_t>(theIndex);
  }
  template <typename Type_t>
  Type_t& ChangeValue(Standard_Integer theIndex) {
    Standard_TypeMismatch_Raise_if(size_t(myStride) != sizeof(Type_t),
                                   "NCollection_AliasedArray: wrong element type");
    return *reinterpret_cast<Type_t*>(changeValue(theIndex));
  }

  // Element access as a type no larger than the stride (the leading part).
  template <typename Type_t>
  const Type_t& Value2(Standard_Integer theIndex) const {
    Standard_TypeMismatch_Raise_if(size_t(myStride) < sizeof(Type_t),
                                   "NCollection_AliasedArray: wrong element type");
    return *reinterpret_cast<const Type_t*>(value(theIndex));
  }
  template <typename Type_t>
  void Value2(Standard_Integer theIndex, Type_t& theValue) const {
    theValue = Value2<Type_t>(theIndex);
  }
  template <typename Type_t>
  Type_t& ChangeValue2(Standard_Integer theIndex) {
    Standard_TypeMismatch_Raise_if(size_t(myStride) < sizeof(Type_t),
                                   "NCollection_AliasedArray: wrong element type");
    return *reinterpret_cast<Type_t*>(changeValue(theIndex));
  }

  template <typename Type_t>
  const Type_t& First() const {
    return Value<Type_t>(0);
  }
  template <typename Type_t>
  Type_t& ChangeFirst() {
    return ChangeValue<Type_t>(0);
  }
  template <typename Type_t>
  const Type_t& Last() const {
    return Value<Type_t>(mySize - 1);
  }
  template <typename Type_t>
  Type_t& ChangeLast() {
    return ChangeValue<Type_t>(mySize - 1);
  }

 protected:
  static Standard_Byte* allocate(Standard_Size theBytes) {
    Standard_Byte* p =
        static_cast<Standard_Byte*>(Standard::AllocateAligned(theBytes, MyAlignSize));
    if (p == NULL) throw Standard_OutOfMemory("NCollection_AliasedArray: allocation failed");
    return p;
  }

  Standard_Byte* myData;
  Standard_Integer myStride;
  Standard_Integer mySize;
  Standard_Boolean myDeletable;
};

#endif  // _NCollection_AliasedArray_HeaderFile
