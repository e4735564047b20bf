// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/ddraw_messages.h"

#include <algorithm>

namespace {

// Every DirectDraw result the display can answer, in ascending order of the unsigned code.
constexpr DirectDrawMessage kMessages[] = {
    {ResultCode(0x80004001u), "DDERR_UNSUPPORTED", "The operation is not supported."},
    {ResultCode(0x80004005u), "DDERR_GENERIC", "There is an undefined error condition."},
    {ResultCode(0x800401F0u), "DDERR_NOTINITIALIZED",
     "An attempt was made to call an interface method of a DirectDraw object created by "
     "CoCreateInstance before the object was initialized."},
    {ResultCode(0x8007000Eu), "DDERR_OUTOFMEMORY",
     "DirectDraw does not have enough memory to perform the operation."},
    {ResultCode(0x80070057u), "DDERR_INVALIDPARAMS",
     "One or more of the parameters passed to the method are incorrect."},
    {ResultCode(0x88760005u), "DDERR_ALREADYINITIALIZED",
     "The object has already been initialized."},
    {ResultCode(0x8876000Au), "DDERR_CANNOTATTACHSURFACE",
     "A surface cannot be attached to another requested surface."},
    {ResultCode(0x88760014u), "DDERR_CANNOTDETACHSURFACE",
     "A surface cannot be detached from another requested surface."},
    {ResultCode(0x88760028u), "DDERR_CURRENTLYNOTAVAIL", "No support is currently available."},
    {ResultCode(0x88760037u), "DDERR_EXCEPTION",
     "An exception was encountered while performing the requested operation."},
    {ResultCode(0x8876005Au), "DDERR_HEIGHTALIGN",
     "The height of the provided rectangle is not a multiple of the required alignment."},
    {ResultCode(0x8876005Fu), "DDERR_INCOMPATIBLEPRIMARY",
     "The primary surface creation request does not match the existing primary surface."},
    {ResultCode(0x88760064u), "DDERR_INVALIDCAPS",
     "One or more of the capability bits passed to the callback function are incorrect."},
    {ResultCode(0x8876006Eu), "DDERR_INVALIDCLIPLIST",
     "DirectDraw does not support the provided clip list."},
    {ResultCode(0x88760078u), "DDERR_INVALIDMODE",
     "DirectDraw does not support the requested mode."},
    {ResultCode(0x88760082u), "DDERR_INVALIDOBJECT",
     "DirectDraw received a pointer that was an invalid DirectDraw object."},
    {ResultCode(0x88760091u), "DDERR_INVALIDPIXELFORMAT",
     "The pixel format was invalid as specified."},
    {ResultCode(0x88760096u), "DDERR_INVALIDRECT", "The provided rectangle was invalid."},
    {ResultCode(0x887600A0u), "DDERR_LOCKEDSURFACES",
     "One or more surfaces are locked, preventing the operation."},
    {ResultCode(0x887600AAu), "DDERR_NO3D", "No 3-D hardware or emulation is present."},
    {ResultCode(0x887600B4u), "DDERR_NOALPHAHW",
     "No alpha acceleration hardware is present or available, causing the failure of the requested "
     "operation."},
    {ResultCode(0x887600CDu), "DDERR_NOCLIPLIST", "No clip list is available."},
    {ResultCode(0x887600D2u), "DDERR_NOCOLORCONVHW",
     "The operation cannot be carried out because no color-conversion hardware is present or "
     "available."},
    {ResultCode(0x887600D4u), "DDERR_NOCOOPERATIVELEVELSET",
     "A create function was called without the IDirectDraw2::SetCooperativeLevel method being "
     "called."},
    {ResultCode(0x887600D7u), "DDERR_NOCOLORKEY",
     "The surface does not currently have a color key."},
    {ResultCode(0x887600DCu), "DDERR_NOCOLORKEYHW",
     "The operation cannot be carried out because there is no hardware support for the destination "
     "color key."},
    {ResultCode(0x887600DEu), "DDERR_NODIRECTDRAWSUPPORT",
     "DirectDraw support is not possible with the current display driver."},
    {ResultCode(0x887600E1u), "DDERR_NOEXCLUSIVEMODE",
     "The operation requires the application to have exclusive mode, but the application does not "
     "have exclusive mode."},
    {ResultCode(0x887600E6u), "DDERR_NOFLIPHW", "Flipping visible surfaces is not supported."},
    {ResultCode(0x887600F0u), "DDERR_NOGDI", "No GDI is present."},
    {ResultCode(0x887600FAu), "DDERR_NOMIRRORHW",
     "The operation cannot be carried out because no mirroring hardware is present or available."},
    {ResultCode(0x887600FFu), "DDERR_NOTFOUND", "The requested item was not found."},
    {ResultCode(0x88760104u), "DDERR_NOOVERLAYHW",
     "The operation cannot be carried out because no overlay hardware is present or available."},
    {ResultCode(0x88760118u), "DDERR_NORASTEROPHW",
     "The operation cannot be carried out because no appropriate raster operation hardware is "
     "present or available."},
    {ResultCode(0x88760122u), "DDERR_NOROTATIONHW",
     "The operation cannot be carried out because no rotation hardware is present or available."},
    {ResultCode(0x88760136u), "DDERR_NOSTRETCHHW",
     "The operation cannot be carried out because there is no hardware support for stretching."},
    {ResultCode(0x8876013Cu), "DDERR_NOT4BITCOLOR",
     "The DirectDrawSurface object is not using a 4-bit color palette and the requested operation "
     "requires a 4-bit color palette."},
    {ResultCode(0x8876013Du), "DDERR_NOT4BITCOLORINDEX",
     "The DirectDrawSurface object is not using a 4-bit color index palette and the requested "
     "operation requires a 4-bit color index palette."},
    {ResultCode(0x88760140u), "DDERR_NOT8BITCOLOR",
     "The DirectDrawSurface object is not using an 8-bit color palette and the requested operation "
     "requires an 8-bit color palette."},
    {ResultCode(0x8876014Au), "DDERR_NOTEXTUREHW",
     "The operation cannot be carried out because no texture-mapping hardware is present or "
     "available."},
    {ResultCode(0x8876014Fu), "DDERR_NOVSYNCHW",
     "The operation cannot be carried out because there is no hardware support for vertical blank "
     "synchronized operations."},
    {ResultCode(0x88760154u), "DDERR_NOZBUFFERHW",
     "The operation to create a z-buffer in display memory or to perform a blit using a z-buffer "
     "cannot be carried out because there is no hardware support for z-buffers."},
    {ResultCode(0x8876015Eu), "DDERR_NOZOVERLAYHW",
     "The overlay surfaces cannot be z-layered based on the z-order because the hardware does not "
     "support z-ordering of overlays."},
    {ResultCode(0x88760168u), "DDERR_OUTOFCAPS",
     "The hardware needed for the requested operation has already been allocated."},
    {ResultCode(0x8876017Cu), "DDERR_OUTOFVIDEOMEMORY",
     "DirectDraw does not have enough display memory to perform the operation."},
    {ResultCode(0x8876017Eu), "DDERR_OVERLAYCANTCLIP",
     "The hardware does not support clipped overlays."},
    {ResultCode(0x88760180u), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE",
     "An attempt was made to have more than one color key active on an overlay."},
    {ResultCode(0x88760183u), "DDERR_PALETTEBUSY",
     "Access to this palette is refused because the palette is locked by another thread."},
    {ResultCode(0x88760190u), "DDERR_COLORKEYNOTSET",
     "No source color key is specified for this operation."},
    {ResultCode(0x8876019Au), "DDERR_SURFACEALREADYATTACHED",
     "An attempt was made to attach a surface to another surface to which it is already attached."},
    {ResultCode(0x887601A4u), "DDERR_SURFACEALREADYDEPENDENT",
     "An attempt was made to make a surface a dependency of another surface to which it is already "
     "dependent."},
    {ResultCode(0x887601AEu), "DDERR_SURFACEBUSY",
     "Access to the surface is refused because the surface is locked by another thread."},
    {ResultCode(0x887601B3u), "DDERR_CANTLOCKSURFACE",
     "Access to this surface is refused because an attempt was made to lock the primary surface "
     "without DCI support."},
    {ResultCode(0x887601B8u), "DDERR_SURFACEISOBSCURED",
     "Access to the surface is refused because the surface is obscured."},
    {ResultCode(0x887601C2u), "DDERR_SURFACELOST",
     "Access to the surface is refused because the surface memory is gone. The DirectDrawSurface "
     "object representing this surface should have the IDirectDrawSurface2::Restore method called "
     "on it."},
    {ResultCode(0x887601CCu), "DDERR_SURFACENOTATTACHED", "The requested surface is not attached."},
    {ResultCode(0x887601D6u), "DDERR_TOOBIGHEIGHT",
     "The height requested by DirectDraw is too large."},
    {ResultCode(0x887601E0u), "DDERR_TOOBIGSIZE",
     "The size requested by DirectDraw is too large. However, the individual height and width are "
     "OK."},
    {ResultCode(0x887601EAu), "DDERR_TOOBIGWIDTH",
     "The width requested by DirectDraw is too large."},
    {ResultCode(0x887601FEu), "DDERR_UNSUPPORTEDFORMAT",
     "The FourCC format requested is not supported by DirectDraw."},
    {ResultCode(0x88760208u), "DDERR_UNSUPPORTEDMASK",
     "The bitmask in the pixel format requested is not supported by DirectDraw."},
    {ResultCode(0x88760219u), "DDERR_VERTICALBLANKINPROGRESS", "A vertical blank is in progress."},
    {ResultCode(0x8876021Cu), "DDERR_WASSTILLDRAWING",
     "The previous blit operation that is transferring information to or from this surface is "
     "incomplete."},
    {ResultCode(0x88760230u), "DDERR_XALIGN",
     "The provided rectangle was not horizontally aligned on a required boundary."},
    {ResultCode(0x88760231u), "DDERR_INVALIDDIRECTDRAWGUID",
     "The globally unique identifier (GUID) passed to the DirectDrawCreate function is not a valid "
     "DirectDraw driver identifier."},
    {ResultCode(0x88760232u), "DDERR_DIRECTDRAWALREADYCREATED",
     "A DirectDraw object representing this driver has already been created for this process."},
    {ResultCode(0x88760233u), "DDERR_NODIRECTDRAWHW",
     "Hardware-only DirectDraw object creation is not possible; the driver does not support any "
     "hardware."},
    {ResultCode(0x88760234u), "DDERR_PRIMARYSURFACEALREADYEXISTS",
     "This process has already created a primary surface."},
    {ResultCode(0x88760235u), "DDERR_NOEMULATION", "Software emulation is not available."},
    {ResultCode(0x88760236u), "DDERR_REGIONTOOSMALL",
     "The region passed to the IDirectDrawClipper::GetClipList method is too small."},
    {ResultCode(0x88760237u), "DDERR_CLIPPERISUSINGHWND",
     "An attempt was made to set a clip list for a DirectDrawClipper object that is already "
     "monitoring a window handle."},
    {ResultCode(0x88760238u), "DDERR_NOCLIPPERATTACHED",
     "No DirectDrawClipper object is attached to the surface object."},
    {ResultCode(0x88760239u), "DDERR_NOHWND",
     "Clipper notification requires a window handle, or no window handle has been previously set "
     "as the cooperative level window handle."},
    {ResultCode(0x8876023Au), "DDERR_HWNDSUBCLASSED",
     "DirectDraw is prevented from restoring state because the DirectDraw cooperative level window "
     "handle has been subclassed."},
    {ResultCode(0x8876023Bu), "DDERR_HWNDALREADYSET",
     "The DirectDraw cooperative level window handle has already been set. It cannot be reset "
     "while the process has surfaces or palettes created."},
    {ResultCode(0x8876023Cu), "DDERR_NOPALETTEATTACHED",
     "No palette object is attached to this surface."},
    {ResultCode(0x8876023Du), "DDERR_NOPALETTEHW",
     "There is no hardware support for 16- or 256-color palettes."},
    {ResultCode(0x8876023Eu), "DDERR_BLTFASTCANTCLIP",
     "A DirectDrawClipper object is attached to a source surface that has passed into a call to "
     "the IDirectDrawSurface2::BltFast method."},
    {ResultCode(0x8876023Fu), "DDERR_NOBLTHW", "No blitter hardware is present."},
    {ResultCode(0x88760240u), "DDERR_NODDROPSHW",
     "No DirectDraw raster operation (ROP) hardware is available."},
    {ResultCode(0x88760241u), "DDERR_OVERLAYNOTVISIBLE",
     "The IDirectDrawSurface2::GetOverlayPosition method is called on a hidden overlay."},
    {ResultCode(0x88760242u), "DDERR_NOOVERLAYDEST",
     "The IDirectDrawSurface2::GetOverlayPosition method is called on an overlay for which "
     "IDirectDrawSurface2::UpdateOverlay has never been called to establish a destination."},
    {ResultCode(0x88760243u), "DDERR_INVALIDPOSITION",
     "The position of the overlay on the destination is no longer legal."},
    {ResultCode(0x88760244u), "DDERR_NOTAOVERLAYSURFACE",
     "An overlay component is called for a non-overlay surface."},
    {ResultCode(0x88760245u), "DDERR_EXCLUSIVEMODEALREADYSET",
     "An attempt was made to set the cooperative level when it was already set to exclusive."},
    {ResultCode(0x88760246u), "DDERR_NOTFLIPPABLE",
     "An attempt has been made to flip a surface that cannot be flipped."},
    {ResultCode(0x88760247u), "DDERR_CANTDUPLICATE",
     "Primary and 3-D surfaces, or surfaces that are implicitly created, cannot be duplicated."},
    {ResultCode(0x88760248u), "DDERR_NOTLOCKED",
     "An attempt was made to unlock a surface that was not locked."},
    {ResultCode(0x88760249u), "DDERR_CANTCREATEDC",
     "Windows cannot create any more device contexts."},
    {ResultCode(0x8876024Au), "DDERR_NODC", "No device context exists for this surface."},
    {ResultCode(0x8876024Bu), "DDERR_WRONGMODE",
     "This surface cannot be restored because it was created in a different mode."},
    {ResultCode(0x8876024Cu), "DDERR_IMPLICITLYCREATED",
     "The surface cannot be restored because it is an implicitly created surface."},
    {ResultCode(0x8876024Du), "DDERR_NOTPALETTIZED",
     "The surface being used is not a palette-based surface."},
    {ResultCode(0x8876024Eu), "DDERR_UNSUPPORTEDMODE",
     "The display is currently in an unsupported mode."},
    {ResultCode(0x8876024Fu), "DDERR_NOMIPMAPHW",
     "The operation cannot be carried out because no mipmap texture-mapping hardware is present or "
     "available."},
    {ResultCode(0x88760250u), "DDERR_INVALIDSURFACETYPE",
     "The requested operation could not be performed because the surface was of the wrong type."},
    {ResultCode(0x8876026Cu), "DDERR_DCALREADYCREATED",
     "A device context has already been returned for this surface. Only one device context can be "
     "retrieved for each surface."},
    {ResultCode(0x88760280u), "DDERR_CANTPAGELOCK", "An attempt to page lock a surface failed."},
    {ResultCode(0x88760294u), "DDERR_CANTPAGEUNLOCK",
     "An attempt to page unlock a surface failed."},
    {ResultCode(0x887602A8u), "DDERR_NOTPAGELOCKED",
     "An attempt was made to page unlock a surface with no outstanding page locks."},
};

// Returned for any code that has no entry in kMessages, including DD_OK.
constexpr const char* kUnknown = "An unknown error has occured.";

}  // namespace

// The span covers the whole table in its ascending order, and the texts live in static storage for
// the life of the program.
std::span<const DirectDrawMessage> DirectDrawMessages() {
    return kMessages;
}

// Maps a result code to its description text, not to its symbolic name. For example, the code of
// DDERR_SURFACELOST returns the sentence that asks for Restore.
const char* DirectDrawErrorText(HRESULT code) {
    // HRESULT is compared as unsigned bits, the order the table is written in. This puts 0 and any
    // success code below every failure code, whose top bit is set.
    const auto bits = static_cast<std::uint32_t>(code);
    // A binary search, so the table must stay strictly ascending. An entry added out of place can
    // make lookups of nearby codes miss and fall back to the unknown text.
    const auto* found = std::lower_bound(std::begin(kMessages), std::end(kMessages), bits,
                                         [](const DirectDrawMessage& m, std::uint32_t b) {
                                             // The table entry is the first argument and the
                                             // searched value the second, as std::lower_bound
                                             // requires of its comparator.
                                             return static_cast<std::uint32_t>(m.code) < b;
                                         });
    // lower_bound gives the first entry not below the code, so equality must still be checked. For
    // example, 0x88760006 lands on 0x8876000A, the codes differ, and kUnknown is returned. Past
    // the last entry, the end check stops the read.
    if (found != std::end(kMessages) && static_cast<std::uint32_t>(found->code) == bits) {
        // The pointer refers to the constant table and must not be freed.
        return found->text;
    }
    // This is reached for codes between entries, above the last entry, or below the first, such as
    // 0.
    return kUnknown;
}
