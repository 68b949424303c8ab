#pragma once
// A vector that keeps up to N elements inside itself and takes heap memory
// only past them, so small values (a region of one rectangle, a band of a
// few spans) are made, copied and dropped without allocating. Elements must
// move without throwing; iterators are pointers and, as a vector's, are
// invalidated by growth.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T, std::size_t N> class TSmallVector {
  static_assert(N > 0, "a small vector keeps at least one element inside");
  static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing");

public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  TSmallVector() noexcept {}
  TSmallVector(std::initializer_list<T> Items) { Append(Items.begin(), Items.end()); }
  template <std::input_iterator It> TSmallVector(It First, It Last) { Append(First, Last); }
  TSmallVector(const TSmallVector& Other) { Append(Other.begin(), Other.end()); }
  TSmallVector(TSmallVector&& Other) noexcept { TakeFrom(Other); }
  ~TSmallVector() { Release(); }

  TSmallVector& operator=(const TSmallVector& Other) {
    if (this != &Other) {
      clear();
      Append(Other.begin(), Other.end());
    }
    return *this;
  }
  TSmallVector& operator=(TSmallVector&& Other) noexcept {
    if (this != &Other) {
      Release();
      TakeFrom(Other);
    }
    return *this;
  }

  size_type size() const noexcept { return FSize; }
  bool empty() const noexcept { return FSize == 0; }
  size_type capacity() const noexcept { return FCapacity; }
  // Whether the elements sit inside the value (no heap block).
  bool IsInline() const noexcept { return FData == InlineData(); }

  T* data() noexcept { return FData; }
  const T* data() const noexcept { return FData; }
  iterator begin() noexcept { return FData; }
  iterator end() noexcept { return FData + FSize; }
  const_iterator begin() const noexcept { return FData; }
  const_iterator end() const noexcept { return FData + FSize; }
  T& operator[](size_type Index) noexcept { return FData[Index]; }
  const T& operator[](size_type Index) const noexcept { return FData[Index]; }
  T& front() noexcept { return FData[0]; }
  const T& front() const noexcept { return FData[0]; }
  T& back() noexcept { return FData[FSize - 1]; }
  const T& back() const noexcept { return FData[FSize - 1]; }

  void reserve(size_type Count) {
    if (Count > FCapacity) Grow(Count);
  }
  void clear() noexcept {
    std::destroy_n(FData, FSize);
    FSize = 0;
  }
  // Shrinks by destroying the last elements, or grows with value-made ones.
  void resize(size_type Count) {
    if (Count <= FSize) {
      std::destroy(FData + Count, FData + FSize);
    } else {
      reserve(Count);
      std::uninitialized_value_construct(FData + FSize, FData + Count);
    }
    FSize = static_cast<std::uint32_t>(Count);
  }
  void push_back(const T& Value) { emplace_back(Value); }
  void push_back(T&& Value) { emplace_back(std::move(Value)); }
  template <class... A> T& emplace_back(A&&... Args) {
    if (FSize == FCapacity) {
      // The arguments may refer to an element: make the value before moving.
      T Value(std::forward<A>(Args)...);
      Grow(2 * size_type(FCapacity));
      ::new (static_cast<void*>(FData + FSize)) T(std::move(Value));
    } else {
      ::new (static_cast<void*>(FData + FSize)) T(std::forward<A>(Args)...);
    }
    return FData[FSize++];
  }
  void pop_back() noexcept { std::destroy_at(FData + --FSize); }
  // Removes [First, Last); the elements after it move down.
  iterator erase(const_iterator First, const_iterator Last) {
    T* To = FData + (First - FData);
    T* From = FData + (Last - FData);
    T* NewEnd = std::move(From, end(), To);
    std::destroy(NewEnd, end());
    FSize = static_cast<std::uint32_t>(NewEnd - FData);
    return To;
  }

  friend bool operator==(const TSmallVector& A, const TSmallVector& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end());
  }

private:
  T* InlineData() noexcept { return reinterpret_cast<T*>(FInline); }
  const T* InlineData() const noexcept { return reinterpret_cast<const T*>(FInline); }

  template <class It> void Append(It First, It Last) {
    if constexpr (std::forward_iterator<It>) reserve(FSize + size_type(std::distance(First, Last)));
    for (; First != Last; ++First)
      emplace_back(*First);
  }
  void Grow(size_type Capacity) {
    T* Fresh = std::allocator<T>().allocate(Capacity);
    std::uninitialized_move_n(FData, FSize, Fresh);
    std::destroy_n(FData, FSize);
    FreeHeap();
    FData = Fresh;
    FCapacity = static_cast<std::uint32_t>(Capacity);
  }
  void FreeHeap() noexcept {
    if (!IsInline()) std::allocator<T>().deallocate(FData, FCapacity);
  }
  void Release() noexcept {
    clear();
    FreeHeap();
    FData = InlineData();
    FCapacity = N;
  }
  // This value is empty and inline; Other is left so.
  void TakeFrom(TSmallVector& Other) noexcept {
    if (Other.IsInline()) {
      std::uninitialized_move_n(Other.FData, Other.FSize, FData);
      FSize = Other.FSize;
      Other.clear();
    } else {
      FData = std::exchange(Other.FData, Other.InlineData());
      FSize = std::exchange(Other.FSize, 0);
      FCapacity = std::exchange(Other.FCapacity, std::uint32_t(N));
    }
  }

  alignas(T) unsigned char FInline[N * sizeof(T)];
  T* FData = InlineData();
  std::uint32_t FSize = 0;
  std::uint32_t FCapacity = N;
};
