-- Draws the lava floor of stage 2 from "LavaSemilla", "LavaDesde" and "Formato": the slabs with
-- their warnings, sinking and rising, the rocks and water, the lava under them and its bubbles.
-- It also tells the person whether their own vehicle stands in danger.
local Lava = {}

local RS = game:GetService("ReplicatedStorage")
local Lighting = game:GetService("Lighting")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))
local Plataformas = require(Compartido:WaitForChild("Plataformas"))
local Movimiento = require(Compartido:WaitForChild("Movimiento"))

local function opcional(nombre)
	local m = Cliente:FindFirstChild(nombre)
	local ok, r = pcall(function()
		return m and require(m) or nil
	end)
	return if ok then r else nil
end

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local partida = RS:WaitForChild("Partida")
local rgb = Color3.fromRGB
local sin, cos, ceil, floor, atan2, pi, sqrt = math.sin, math.cos, math.ceil, math.floor, math.atan2, math.pi, math.sqrt
local NEON = Enum.Material.Neon

local VERDE, AZUL, ROJO, OSCURO = rgb(40, 210, 30), rgb(40, 80, 255), rgb(255, 30, 20), rgb(90, 16, 14)
local CALIENTE, FRIO, PIEDRA = rgb(205, 74, 52), rgb(58, 96, 150), rgb(84, 90, 106)
local HUNDIDO = -22
local PASO = Plataformas.Paso
local FLECHAS = { "⬆️", "↗️", "➡️", "↘️", "⬇️", "↙️", "⬅️", "↖️" }

local carpeta = nil -- workspace folder "Lava"
local terreno = nil -- its folder "Terreno"
local brillo, costra = nil, nil
local losas = {} -- platform index → drawing
local puertas = {} -- gate drawings { partes, base, bajo } of the terrain shown
local plan = nil
local desde = nil -- "LavaDesde" the plan was built for
local activo = false
local nivelRocas = nil -- door level of the rock cover set
local cuadro = 0
local burbuja = 0
local azar = Random.new()
local sueloOriginal = nil -- stadium floor parts and their frames
local luces = nil -- ambient colours before the stage

local function pieza(padre, props)
	local p = Instance.new(props.clase or "Part")
	props.clase = nil
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	for k, v in props do
		p[k] = v
	end
	p.Parent = padre
	return p
end

local function disco(padre, radio, alto, y, color, material, props)
	props = props or {}
	props.Shape = Enum.PartType.Cylinder
	props.Size = Vector3.new(alto, 2 * radio, 2 * radio)
	props.CFrame = CFrame.new(0, y, 0) * CFrame.Angles(0, 0, pi / 2)
	props.Color = color
	props.Material = material
	return pieza(padre, props)
end

local function calidad()
	local C = opcional("Calidad")
	local n = C and C.nivel
	return if type(n) == "number" then n else 3
end

local function ahora()
	return workspace:GetServerTimeNow()
end

---------------------------------------------------------------------------------------------
-- Building

local GIROS = { math.rad(30), math.rad(90), math.rad(150) }

local function nuevaLosa(i, p)
	local m = Instance.new("Model")
	m.Name = "Losa" .. i
	m.Parent = carpeta
	local d = { modelo = m, partes = {}, arriba = {}, borde = {}, x = p.x, z = p.z }
	local ancho = PASO - 5
	for _, g in GIROS do
		local a = pieza(m, {
			Name = "Piedra",
			Size = Vector3.new(ancho, 9, ancho / sqrt(3)),
			Color = PIEDRA,
			Material = Enum.Material.Slate,
			CastShadow = true,
		})
		a:SetAttribute("Giro", g)
		table.insert(d.arriba, a)
	end
	local ancho2 = PASO - 1.6
	for _, g in GIROS do
		local b = pieza(m, {
			Name = "Borde",
			Size = Vector3.new(ancho2, 1.6, ancho2 / sqrt(3)),
			Color = VERDE,
			Material = NEON,
		})
		b:SetAttribute("Giro", g)
		table.insert(d.borde, b)
	end
	local bb = Instance.new("BillboardGui")
	bb.Name = "Cuenta"
	bb.Size = UDim2.new(26, 0, 13, 0)
	bb.StudsOffsetWorldSpace = Vector3.new(0, 13, 0)
	bb.MaxDistance = 260
	bb.AlwaysOnTop = true
	bb.LightInfluence = 0
	bb.Enabled = false
	local t = Instance.new("TextLabel")
	t.Name = "Texto"
	t.Size = UDim2.fromScale(1, 1)
	t.BackgroundTransparency = 1
	t.TextScaled = true
	t.Font = Enum.Font.GothamBlack
	t.TextColor3 = ROJO
	t.TextStrokeTransparency = 0.3
	t.Text = ""
	t.Parent = bb
	bb.Parent = d.arriba[1]
	d.cuenta, d.texto = bb, t
	d.estado, d.y, d.yBorde = nil, nil, nil
	return d
end

-- Frames of a slab's pieces with its top at `y` (the rim at `yBorde`), shaken by (sx, sz).
local function marcos(d, y, yBorde, sx, sz, partes, cfs)
	for _, a in d.arriba do
		table.insert(partes, a)
		table.insert(cfs, CFrame.new(d.x + sx, y - 4.5, d.z + sz) * CFrame.Angles(0, a:GetAttribute("Giro"), 0))
	end
	for _, b in d.borde do
		table.insert(partes, b)
		table.insert(cfs, CFrame.new(d.x + sx, yBorde - 1.1, d.z + sz) * CFrame.Angles(0, b:GetAttribute("Giro"), 0))
	end
end

-- A hexagon prism of three crossed boxes.
local function prisma(padre, x, y, z, ancho, alto, color, material, props)
	local lista = {}
	for _, g in GIROS do
		local p = props and table.clone(props) or {}
		p.Size = Vector3.new(ancho, alto, ancho / sqrt(3))
		p.CFrame = CFrame.new(x, y, z) * CFrame.Angles(0, g, 0)
		p.Color = color
		p.Material = material
		table.insert(lista, pieza(padre, p))
	end
	return lista
end

-- The rocks, water and gates of platform i, into the folder t of a terrain.
local function decorar(t, i, formato)
	local p = Plataformas.Lista[i]
	local r = Random.new(i * 31 + formato)
	if p.tipo == "roca" then
		prisma(t.carpeta, p.x, 2, p.z, PASO - 4, 16, rgb(70, 72, 82), Enum.Material.Slate, { CastShadow = true })
		for _ = 1, 4 do
			local tam = r:NextNumber(12, 22)
			pieza(t.carpeta, {
				Name = "Roca",
				Shape = Enum.PartType.Ball,
				Size = Vector3.new(tam, tam, tam),
				CFrame = CFrame.new(p.x + r:NextNumber(-20, 20), 10 + tam * 0.2, p.z + r:NextNumber(-20, 20)),
				Color = rgb(88, 86, 96),
				Material = Enum.Material.Slate,
				CastShadow = true,
			})
		end
		if r:NextNumber() < 0.6 then
			pieza(t.carpeta, {
				Name = "Cristal",
				Size = Vector3.new(5, 18, 5),
				CFrame = CFrame.new(p.x + r:NextNumber(-10, 10), 20, p.z + r:NextNumber(-10, 10))
					* CFrame.Angles(r:NextNumber(-0.4, 0.4), r:NextNumber(0, pi), r:NextNumber(-0.4, 0.4)),
				Color = rgb(170, 90, 255),
				Material = NEON,
			})
		end
	elseif p.tipo == "agua" then
		-- The base's top lies between the rim's and the water's: in one plane two tops fight in depth.
		prisma(t.carpeta, p.x, -4.65, p.z, PASO - 5, 9, rgb(30, 34, 44), Enum.Material.Slate)
		prisma(t.carpeta, p.x, -1.1, p.z, PASO - 1.6, 1.6, rgb(110, 200, 255), NEON)
		prisma(t.carpeta, p.x, -0.4, p.z, PASO - 6, 0.8, rgb(60, 140, 220), Enum.Material.Glass, { Transparency = 0.35 })
		if p.paso then
			local partes = prisma(t.carpeta, p.x, 9, p.z, PASO - 8, 18, rgb(80, 78, 90), Enum.Material.Slate, { CastShadow = true })
			for _, c in prisma(t.carpeta, p.x, 18.4, p.z, PASO - 8, 0.8, rgb(255, 210, 40), NEON) do
				table.insert(partes, c)
			end
			local marcosBase = {}
			for k, q in partes do
				marcosBase[k] = q.CFrame
			end
			table.insert(t.puertas, { partes = partes, base = marcosBase, bajo = 0 })
		end
	end
end

-- The terrain of a format, built once (a few platforms per call) and kept for later matches.
local terrenos = {} -- format → { carpeta, puertas, siguiente }
local function construirTerreno(formato, cuantas)
	local t = terrenos[formato]
	if t == nil then
		local f = Instance.new("Folder")
		f.Name = "Terreno"
		t = { carpeta = f, puertas = {}, siguiente = 1 }
		terrenos[formato] = t
	end
	if t.siguiente <= #Plataformas.Lista then
		Plataformas.armar(formato)
		local hasta = math.min(#Plataformas.Lista, t.siguiente + cuantas - 1)
		for i = t.siguiente, hasta do
			decorar(t, i, formato)
		end
		t.siguiente = hasta + 1
	end
	return t
end

local function armarTerreno(formato)
	if terreno then
		terreno.Parent = nil
	end
	local t = construirTerreno(formato, math.huge)
	terreno = t.carpeta
	terreno.Parent = carpeta
	puertas = t.puertas
	local partes, cfs = {}, {}
	for _, g in puertas do
		if g.bajo > 0 then
			g.bajo = 0
			for k, q in g.partes do
				table.insert(partes, q)
				table.insert(cfs, g.base[k])
			end
		end
	end
	if #partes > 0 then
		workspace:BulkMoveTo(partes, cfs)
	end
	for i, p in Plataformas.Lista do
		losas[i].modelo.Parent = if p.tipo == "losa" then carpeta else nil
	end
end

function Lava.construir(_arena)
	if carpeta then
		return
	end
	carpeta = Instance.new("Folder")
	carpeta.Name = "Lava"
	carpeta.Parent = nil
	local radio = Config.Arena.RadioGrande + 16
	brillo = disco(carpeta, radio, 1, -7.2, rgb(255, 84, 10), NEON, { Name = "Brillo" })
	costra = disco(carpeta, radio, 1, -6.6, rgb(255, 96, 28), Enum.Material.CrackedLava, { Name = "Costra", Transparency = 0.45 })
end

-- The slabs are built a few per frame before the stage (all at once if it comes first).
local function prepararLosas(cuantas)
	local n = #losas
	if n >= #Plataformas.Lista then
		return
	end
	local partes, cfs = {}, {}
	for i = n + 1, math.min(#Plataformas.Lista, n + cuantas) do
		local d = nuevaLosa(i, Plataformas.Lista[i])
		losas[i] = d
		marcos(d, 0, 0, 0, 0, partes, cfs)
		d.y, d.yBorde, d.estado = 0, 0, "firme"
	end
	workspace:BulkMoveTo(partes, cfs)
end

---------------------------------------------------------------------------------------------
-- The stage

local function moverSuelo(abajo)
	local arena = workspace:FindFirstChild("Arena")
	local suelo = arena and arena:FindFirstChild("Suelo")
	if abajo then
		if suelo == nil or sueloOriginal then
			return
		end
		sueloOriginal = { partes = {}, marcos = {} }
		local nuevos = {}
		local function juntar(o)
			for _, p in o:GetChildren() do
				if p:IsA("BasePart") then
					table.insert(sueloOriginal.partes, p)
					table.insert(sueloOriginal.marcos, p.CFrame)
					table.insert(nuevos, p.CFrame - Vector3.new(0, 400, 0))
				end
				juntar(p)
			end
		end
		juntar(suelo)
		workspace:BulkMoveTo(sueloOriginal.partes, nuevos)
		luces = { Lighting.Ambient, Lighting.OutdoorAmbient }
		Lighting.Ambient = rgb(220, 178, 162)
		Lighting.OutdoorAmbient = rgb(226, 186, 174)
	elseif sueloOriginal then
		workspace:BulkMoveTo(sueloOriginal.partes, sueloOriginal.marcos)
		sueloOriginal = nil
		if luces then
			Lighting.Ambient, Lighting.OutdoorAmbient = luces[1], luces[2]
			luces = nil
		end
	end
end

local function nuevoPlan()
	local d = partida:GetAttribute("LavaDesde")
	if type(d) ~= "number" or d == desde then
		return
	end
	desde = d
	local formato = partida:GetAttribute("Formato") or 4
	Plataformas.armar(formato)
	nivelRocas = partida:GetAttribute("Puertas") or 0
	Movimiento.rocas = Plataformas.rocasEn(nivelRocas)
	armarTerreno(Plataformas.formato)
	plan = Plataformas.plan(partida:GetAttribute("LavaSemilla") or 1, Plataformas.formato, Config.Fases.zords.dura)
end

local function empezar()
	activo = true
	carpeta.Parent = workspace
	moverSuelo(true)
end

local function terminar()
	activo = false
	carpeta.Parent = nil
	moverSuelo(false)
	Movimiento.rocas = {}
	nivelRocas = nil
	desde = nil
	plan = nil
end

-- Seconds into the floor now, or nil outside the stage.
local function segundos()
	if not activo or plan == nil or desde == nil then
		return nil
	end
	return ahora() - desde
end

local function colorear(d, e)
	local borde = if e == "firme" then VERDE elseif e == "sube" then AZUL else ROJO
	local arriba = if e == "avisa" or e == "baja" then CALIENTE elseif e == "sube" then FRIO else PIEDRA
	for _, b in d.borde do
		b.Color = borde
	end
	for _, a in d.arriba do
		a.Color = arriba
	end
	d.cuenta.Enabled = e == "avisa"
end

function Lava.actualizar(_dt)
	if carpeta == nil then
		return
	end
	local hay = partida:GetAttribute("Fase") == "zords" and type(partida:GetAttribute("LavaDesde")) == "number"
	if hay then
		-- The plan and terrain in one frame, the floor shown the next: no long frame.
		if not activo and desde ~= partida:GetAttribute("LavaDesde") then
			prepararLosas(math.huge)
			nuevoPlan()
			return
		end
		nuevoPlan()
		if not activo then
			empezar()
		end
	elseif activo then
		terminar()
		return
	else
		-- Well into stage 1, the slabs and the terrain of the match's format are built a
		-- little each frame, so the lava stage starts without a long frame.
		local hasta = partida:GetAttribute("Hasta")
		if partida:GetAttribute("Fase") == "tanques" and type(hasta) == "number"
			and hasta - ahora() < Config.Fases.tanques.dura - 10 then
			local formato = partida:GetAttribute("Formato")
			formato = if Plataformas.Grupo[formato] then formato else 4
			if #losas < #Plataformas.Lista then
				prepararLosas(1)
			else
				construirTerreno(formato, 1)
			end
		end
		return
	end
	local s = segundos()
	if s == nil then
		return
	end
	local nivel = partida:GetAttribute("Puertas") or 0
	if nivel ~= nivelRocas then
		nivelRocas = nivel
		Movimiento.rocas = Plataformas.rocasEn(nivel)
	end
	cuadro += 1
	local q = calidad()
	-- Animated slabs move every frame at high detail, every second or third one below.
	local animar = cuadro % (4 - math.clamp(q, 1, 3)) == 0
	local partes, cfs = {}, {}
	local Efectos = opcional("Efectos")
	local Sonido = opcional("Sonido")
	for i, d in losas do
		if Plataformas.Lista[i].tipo == "losa" then
			local e, queda = Plataformas.estado(plan, i, s)
			local cambio = e ~= d.estado
			if cambio then
				if e == "baja" and d.estado ~= nil then
					local donde = Vector3.new(d.x, 0, d.z)
					llamar(Sonido, "tocar", "choque", donde, 0.8)
					llamar(Efectos, "onda", donde, 0.8 * PASO, rgb(255, 140, 40), 0.6)
				end
				d.estado = e
				colorear(d, e)
			end
			local y, yb, sx, sz = 0, 0, 0, 0
			local mueve = cambio or animar
			if e == "avisa" then
				local k = 1 - queda / Plataformas.Aviso
				local parpadeo = sin(s * (8 + 14 * k)) > 0
				if parpadeo ~= d.parpadeo then
					d.parpadeo = parpadeo
					local c = if parpadeo then ROJO else OSCURO
					for _, b in d.borde do
						b.Color = c
					end
				end
				local n = ceil(queda)
				if n ~= d.n then
					d.n = n
					d.texto.Text = "⚠️ " .. n
				end
				y = -0.8 * k
				yb = y
				if q > 1 then
					local amp = (0.25 + 0.7 * k) / 2
					sx, sz = azar:NextNumber(-amp, amp), azar:NextNumber(-amp, amp)
				end
			elseif e == "baja" then
				local k = 1 - queda / Plataformas.Baja
				y = -0.8 + (HUNDIDO + 0.8) * k * k
				yb = y
			elseif e == "lava" then
				y, yb = HUNDIDO, HUNDIDO
				mueve = d.y ~= y
			elseif e == "sube" then
				local k = 1 - queda / Plataformas.Sube
				if k < 0.5 then
					y, yb = HUNDIDO, -4
				else
					y = -4 * (1 - (k - 0.5) * 2)
					yb = y
				end
			else
				mueve = d.y ~= 0 or d.yBorde ~= 0
			end
			if mueve and (y ~= d.y or yb ~= d.yBorde or sx ~= 0 or sz ~= 0 or d.sacude) then
				d.y, d.yBorde = y, yb
				d.sacude = sx ~= 0 or sz ~= 0
				marcos(d, y, yb, sx, sz, partes, cfs)
			end
		end
	end
	-- Gates sink once the ridges open.
	if (partida:GetAttribute("Puertas") or 0) >= 1 then
		for _, g in puertas do
			if g.bajo < 20 then
				g.bajo = math.min(20, g.bajo + 0.35)
				for k, p in g.partes do
					table.insert(partes, p)
					table.insert(cfs, g.base[k] - Vector3.new(0, g.bajo, 0))
				end
			end
		end
	end
	if #partes > 0 then
		workspace:BulkMoveTo(partes, cfs, Enum.BulkMoveMode.FireCFrameChanged)
	end
	-- The lava drifts, bobs and turns.
	costra.CFrame = CFrame.new(5 * sin(0.12 * s), -6.6 + 0.3 * sin(0.9 * s), 5 * cos(0.1 * s))
		* CFrame.Angles(0, 0.012 * s, 0) * CFrame.Angles(0, 0, pi / 2)
	-- Bubbles where nothing stands.
	local cada = if q >= 3 then 0.15 elseif q == 2 then 0.35 else 1
	if s >= burbuja then
		burbuja = s + cada
		local a, r = azar:NextNumber(0, 2 * pi), Config.Arena.RadioGrande * sqrt(azar:NextNumber())
		local x, z = r * cos(a), r * sin(a)
		local i = Plataformas.donde(x, z)
		if (i == nil or Plataformas.Lista[i].tipo == "losa") and not Plataformas.pisa(plan, x, z, s) then
			llamar(Efectos, "destello", Vector3.new(x, -6, z), azar:NextNumber(4, 9), rgb(255, 120, 30), 0.6, Vector3.new(0, 6, 0), true)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Queries

-- The point is in lava now (false outside the stage).
function Lava.quema(x, z)
	local s = segundos()
	if s == nil then
		return false
	end
	return not Plataformas.pisa(plan, x, z, s)
end

-- Danger for a vehicle at `lugar` (a CFrame): nil when safe, else { hunde, flecha }.
function Lava.peligro(lugar)
	local s = segundos()
	if s == nil or lugar == nil then
		return nil
	end
	local pos = lugar.Position
	local i = Plataformas.donde(pos.X, pos.Z)
	local e, queda = "lava", 0
	if i then
		e, queda = Plataformas.estado(plan, i, s)
		if Plataformas.Lista[i].tipo == "roca" then
			e = "lava"
		end
	end
	if e == "firme" or (e == "sube" and Plataformas.pisa(plan, pos.X, pos.Z, s)) then
		return nil
	end
	local r = Plataformas.refugio(plan, pos.X, pos.Z, s)
	local flecha = nil
	if r then
		local p = Plataformas.Lista[r]
		local l = lugar:PointToObjectSpace(Vector3.new(p.x, pos.Y, p.z))
		local a = atan2(l.X, -l.Z)
		flecha = FLECHAS[floor(a / (pi / 4) + 0.5) % 8 + 1]
	end
	return { hunde = if e == "avisa" then queda else nil, flecha = flecha }
end

return Lava
