-- Building helpers shared by every builder: anchored smooth parts, decorations that cost
-- nothing to the walking and query code, slabs between two points, and surface signs.
local Piezas = {}

-- Slow machines: decorations lose every material but neon.
Piezas.simple = false

-- Density, friction, elasticity, friction weight, elasticity weight.
Piezas.Resbaloso = PhysicalProperties.new(1, 0, 0.1, 100, 1)

local NEON = Enum.Material.Neon

local function aplicar(pieza, propiedades)
	if propiedades then
		for clave, valor in propiedades do
			pieza[clave] = valor
		end
	end
end

-- An anchored part with smooth faces and slippery physics, then `propiedades`; it is
-- parented last so that it appears complete.
function Piezas.solida(padre, propiedades)
	local pieza = Instance.new("Part")
	pieza.Anchored = true
	pieza.TopSurface = Enum.SurfaceType.Smooth
	pieza.BottomSurface = Enum.SurfaceType.Smooth
	pieza.Material = Enum.Material.SmoothPlastic
	pieza.CustomPhysicalProperties = Piezas.Resbaloso
	aplicar(pieza, propiedades)
	if padre then
		pieza.Parent = padre
	end
	return pieza
end

-- A decoration: no collision, touch or query, and no shadow unless the properties ask.
function Piezas.adorno(padre, propiedades)
	local pieza = Instance.new("Part")
	pieza.Anchored = true
	pieza.TopSurface = Enum.SurfaceType.Smooth
	pieza.BottomSurface = Enum.SurfaceType.Smooth
	pieza.Material = Enum.Material.SmoothPlastic
	pieza.CustomPhysicalProperties = Piezas.Resbaloso
	pieza.CanCollide = false
	pieza.CanTouch = false
	pieza.CanQuery = false
	pieza.CastShadow = false
	aplicar(pieza, propiedades)
	if Piezas.simple and pieza.Material ~= NEON then
		pieza.Material = Enum.Material.SmoothPlastic
	end
	if padre then
		pieza.Parent = padre
	end
	return pieza
end

-- Only large, non-glowing decorations cast a shadow: the middle of the three sizes decides.
local function sombra(tam, material)
	if material == NEON then
		return false
	end
	local a, b, c = tam.X, tam.Y, tam.Z
	local medio = math.max(math.min(a, b), math.min(math.max(a, b), c))
	return medio > 4
end

function Piezas.bloque(padre, base, x, y, z, tam, color, material)
	material = material or Enum.Material.SmoothPlastic
	return Piezas.adorno(padre, {
		Size = tam,
		CFrame = base * CFrame.new(x, y, z),
		Color = color,
		Material = material,
		CastShadow = sombra(tam, material),
	})
end

-- Vertical: a cylinder part turned 90 degrees about Z, its length being the height.
function Piezas.cilindro(padre, base, x, y, z, diametro, alto, color, material)
	material = material or Enum.Material.SmoothPlastic
	local tam = Vector3.new(alto, diametro, diametro)
	return Piezas.adorno(padre, {
		Shape = Enum.PartType.Cylinder,
		Size = tam,
		CFrame = base * CFrame.new(x, y, z) * CFrame.Angles(0, 0, math.pi / 2),
		Color = color,
		Material = material,
		CastShadow = sombra(tam, material),
	})
end

function Piezas.bola(padre, base, x, y, z, diametro, color, material)
	material = material or Enum.Material.SmoothPlastic
	local tam = Vector3.new(diametro, diametro, diametro)
	return Piezas.adorno(padre, {
		Shape = Enum.PartType.Ball,
		Size = tam,
		CFrame = base * CFrame.new(x, y, z),
		Color = color,
		Material = material,
		CastShadow = sombra(tam, material),
	})
end

-- A slab whose top face joins a and b, made with `crear` (solida or adorno). Equal points
-- give a square slab `ancho` long pointing along -Z instead of a frame with no direction.
function Piezas.losa(crear, padre, a, b, ancho, grosor, propiedades)
	local d = b - a
	local largo = vector.magnitude(d)
	local frente = if largo > 1e-6 then d / largo else Vector3.new(0, 0, -1)
	local marco = CFrame.lookAlong((a + b) / 2, frente)
	local pieza = crear(nil, propiedades)
	pieza.Size = Vector3.new(ancho, grosor, if largo > 1e-6 then largo else ancho)
	pieza.CFrame = marco * CFrame.new(0, -grosor / 2, 0)
	pieza.Parent = padre
	return pieza
end

-- A sign on one face of a part; returns its label. Options: Pixeles (per stud, default 20),
-- Letra (font name, default "GothamBlack"), Color (default white), Tam (fixed text size,
-- else the text is scaled to fit).
function Piezas.letrero(pieza, cara, texto, opciones)
	opciones = opciones or {}
	local gui = Instance.new("SurfaceGui")
	gui.Face = if type(cara) == "string" then Enum.NormalId[cara] else cara
	gui.SizingMode = Enum.SurfaceGuiSizingMode.PixelsPerStud
	gui.PixelsPerStud = opciones.Pixeles or 20
	gui.LightInfluence = 0
	local etiqueta = Instance.new("TextLabel")
	etiqueta.BackgroundTransparency = 1
	etiqueta.AnchorPoint = Vector2.new(0.5, 0.5)
	etiqueta.Position = UDim2.fromScale(0.5, 0.5)
	etiqueta.Size = UDim2.fromScale(0.94, 0.9)
	etiqueta.Font = Enum.Font[opciones.Letra or "GothamBlack"]
	etiqueta.TextColor3 = opciones.Color or Color3.new(1, 1, 1)
	etiqueta.Text = texto
	etiqueta.TextWrapped = true
	if opciones.Tam then
		etiqueta.TextScaled = false
		etiqueta.TextSize = opciones.Tam
	else
		etiqueta.TextScaled = true
	end
	etiqueta.Parent = gui
	gui.Parent = pieza
	return etiqueta
end

return Piezas
